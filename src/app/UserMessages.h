#pragma once

#include <QString>

// The one seam through which the program shows message boxes. The widget layer installs boxes of
// the toolkit; tests install a recorder, so no test ever waits on a modal box.
class UserMessages
{
public:
    enum class Answer { None, Ok, Yes, No, Cancel };

    virtual ~UserMessages() = default;

    // Warning icon, one OK button.
    virtual void Warning(const QString &caption, const QString &text) = 0;
    // Error icon, one OK button.
    virtual void Error(const QString &caption, const QString &text) = 0;
    // Question with Yes, No and Cancel; Esc or closing the box answers Cancel.
    virtual Answer Confirm(const QString &caption, const QString &text) = 0;

    // The installed implementation; never null (a silent one until something is installed).
    static UserMessages &Current();
    // Installs an implementation (not owned); null restores the silent one.
    static void Install(UserMessages *messages);
};

// Captions of the program's own boxes.
namespace MessageCaptions {
inline const QString Warning = QStringLiteral("Uyarı");
inline const QString Error = QStringLiteral("Hata");
inline const QString Confirm = QStringLiteral("Onay");
} // namespace MessageCaptions
