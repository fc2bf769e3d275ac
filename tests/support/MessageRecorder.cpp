#include "MessageRecorder.h"

MessageRecorder::MessageRecorder() : m_previous(&UserMessages::Current())
{
    UserMessages::Install(this);
}

MessageRecorder::~MessageRecorder()
{
    // The silent default is what Current() returned when nothing was installed; handing it back
    // to Install would install it for good, so restore "nothing installed" in that case.
    UserMessages::Install(nullptr);
    if (&UserMessages::Current() != m_previous)
        UserMessages::Install(m_previous);
}

void MessageRecorder::Warning(const QString &caption, const QString &text)
{
    record(RecordedMessage::Kind::Warning, caption, text);
}

void MessageRecorder::Error(const QString &caption, const QString &text)
{
    record(RecordedMessage::Kind::Error, caption, text);
}

UserMessages::Answer MessageRecorder::Confirm(const QString &caption, const QString &text)
{
    record(RecordedMessage::Kind::Confirm, caption, text);
    return scriptedAnswers.isEmpty() ? defaultAnswer : scriptedAnswers.takeFirst();
}

void MessageRecorder::record(RecordedMessage::Kind kind, const QString &caption,
                             const QString &text)
{
    messages.append({kind, caption, text});
    if (onMessage)
        onMessage(messages.last());
}
