#pragma once

#include "UserMessages.h"

#include <QList>
#include <QString>
#include <functional>

// One box the program asked for.
struct RecordedMessage
{
    enum class Kind { Warning, Error, Confirm };
    Kind kind;
    QString caption;
    QString text;
};

// Stands in for the message boxes during a test: records every box instead of showing it and
// answers questions from a script. Installs itself on construction and restores the previous
// implementation on destruction, so a test only has to keep one on its stack.
class MessageRecorder final : public UserMessages
{
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void Warning(const QString &caption, const QString &text) override;
    void Error(const QString &caption, const QString &text) override;
    Answer Confirm(const QString &caption, const QString &text) override;

    QList<RecordedMessage> messages;

    // Answers of the next questions, in order; once used up, every question gets defaultAnswer.
    QList<Answer> scriptedAnswers;
    Answer defaultAnswer = Answer::Yes;

    // Called for every box while it "is shown", e.g. to look at the program's state at that moment.
    std::function<void(const RecordedMessage &)> onMessage;

    qsizetype count() const { return messages.size(); }
    const RecordedMessage &last() const { return messages.last(); }
    void clear() { messages.clear(); }

private:
    void record(RecordedMessage::Kind kind, const QString &caption, const QString &text);
    UserMessages *m_previous;
};
