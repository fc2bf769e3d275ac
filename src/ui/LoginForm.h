#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// What the login dialog handed back. Whoever consumes the password wipes it (SecretText.h).
struct LoginCredentials
{
    bool Accepted = false;
    QString UserName;
    QString Password;
};

// The small modal dialog that asks for the subscriber's user name and password. It returns
// Accepted only with both texts non-empty, and anything else with both emptied, so the caller
// never has to re-check what the dialog already refused.
class LoginForm : public QDialog
{
    Q_OBJECT
public:
    explicit LoginForm(QWidget *parent = nullptr);
    ~LoginForm() override;

    // One login attempt: a new dialog, shown modally, copied from and destroyed once it returns.
    static LoginCredentials Ask(QWidget *parent);

    // The trimmed contents of the two fields, filled when OK is pressed. The caller copies them
    // once the dialog has returned and wipes its copies after use.
    QString UserName;
    QString Password;

    // Overwrites the password in the dialog (field and member) so no readable copy outlives it.
    void WipePassword();

    // Every leading and trailing character of code 32 or less removed.
    static QString TrimControls(const QString &text);

    // Closing is decided here: the dialog's close query.
    void done(int result) override;

    QLineEdit *edtUsername = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    void OKBtnClick();
    void CancelBtnClick();
    // True when the dialog may close with this result.
    bool FormCloseQuery(int result);

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
};
