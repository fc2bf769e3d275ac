// The login dialog's own rules: trimming, the close rule, Enter and Esc, layout.
#include "LoginForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

// Checks the login dialog on its own: how each way of closing it sets the result and the two
// output fields, which characters are trimmed, its fixed layout and tab order, and the modal Ask
// helper.
class TestLoginForm : public QObject
{
    Q_OBJECT
private slots:
    void closeRule_data();
    void closeRule();
    void refusedOkThenCancelEmptiesBoth();
    void trimsOnlyCodesUpTo32_data();
    void trimsOnlyCodesUpTo32();
    void layoutAndFocus();
    void modalDialogHandsBackCredentials();
    void modalDialogCancelled();
};

namespace {

// The five ways a test can end the dialog. Data rows store these as int, because the column type
// is int, and closeRule casts them back.
enum class Close { OkButton, EnterKey, CancelButton, EscKey, CloseBox };

// Return goes to the password field and Escape to the user-name field, so both keys must work from
// inside a line edit, not only on the dialog. CloseBox calls close() directly, which the rows
// expect to count as a cancel.
void closeBy(LoginForm &form, Close how)
{
    switch (how) {
    case Close::OkButton:
        QTest::mouseClick(form.OKBtn, Qt::LeftButton);
        break;
    case Close::EnterKey:
        QTest::keyClick(form.edtPassword, Qt::Key_Return);
        break;
    case Close::CancelButton:
        QTest::mouseClick(form.CancelBtn, Qt::LeftButton);
        break;
    case Close::EscKey:
        QTest::keyClick(form.edtUsername, Qt::Key_Escape);
        break;
    case Close::CloseBox:
        form.close();
        break;
    }
}

} // namespace

// A row with closes false is an OK that was refused: the dialog stays up with result 0, but
// UserName and Password already hold the trimmed texts. So a user name of three blanks leaves
// UserName empty, and a password of blanks leaves Password empty.
void TestLoginForm::closeRule_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("passwordOut");

    // Held as int because the result column is int and QDialog::result() returns int.
    const int ok = QDialog::Accepted, cancel = QDialog::Rejected;
#define row QTest::newRow
    row("ok button") << "ali"
                     << "gizli" << int(Close::OkButton) << true << ok << "ali"
                     << "gizli";
    row("enter is ok") << "ali"
                       << "gizli" << int(Close::EnterKey) << true << ok << "ali"
                       << "gizli";
    // Blanks and tabs go only at the two ends, so " \tali veli  " comes out as "ali veli" with its
    // inner blank kept.
    row("ok trims blanks and tabs")
        << " \tali veli  "
        << "  gizli\t" << int(Close::OkButton) << true << ok << "ali veli"
        << "gizli";
    row("ok, user name of blanks") << "   "
                                   << "gizli" << int(Close::OkButton) << false << 0 << ""
                                   << "gizli";
    row("ok, empty password") << "ali"
                              << "" << int(Close::EnterKey) << false << 0 << "ali"
                              << "";
    row("ok, password of blanks") << "ali"
                                  << "   " << int(Close::OkButton) << false << 0 << "ali"
                                  << "";
    // Each cancelling row expects both outputs empty even though "ali" and "gizli" were typed, so
    // cancelling discards what was entered.
    row("cancel button") << "ali"
                         << "gizli" << int(Close::CancelButton) << true << cancel << ""
                         << "";
    row("esc") << "ali"
               << "gizli" << int(Close::EscKey) << true << cancel << ""
               << "";
    row("close box") << "ali"
                     << "gizli" << int(Close::CloseBox) << true << cancel << ""
                     << "";
#undef row
}

void TestLoginForm::closeRule()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, how);
    QFETCH(bool, closes);
    QFETCH(int, result);
    QFETCH(QString, userName);
    QFETCH(QString, passwordOut);

    LoginForm form;
    form.show();
    // Key clicks are only delivered once the window is exposed, so typing before this point could
    // be lost.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClicks(form.edtUsername, user);
    QTest::keyClicks(form.edtPassword, password);
    closeBy(form, Close(how));

    QCOMPARE(form.isVisible(), !closes);
    QCOMPARE(form.result(), result);
    QCOMPARE(form.UserName, userName);
    QCOMPARE(form.Password, passwordOut);
    if (!closes) {
        // Refused without a word: what was typed is still there to correct.
        QCOMPARE(form.edtUsername->text(), user);
        QCOMPARE(form.edtPassword->text(), password);
        // A refusal must show no message box: apart from the form itself, any top-level widget has
        // to be hidden.
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == &form, "an unexpected window was shown");
    }
}

// A refused OK still stores the trimmed user name ("ali"). A later Escape, sent to the dialog
// itself, must clear that value along with the password.
void TestLoginForm::refusedOkThenCancelEmptiesBoth()
{
    LoginForm form;
    form.show();
    QTest::keyClicks(form.edtUsername, "ali");
    QTest::mouseClick(form.OKBtn, Qt::LeftButton);
    QVERIFY(form.isVisible());
    QCOMPARE(form.UserName, "ali");

    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(form.UserName.isEmpty());
    QVERIFY(form.Password.isEmpty());
}

// Trimming removes only codes 0 to 32 at the ends. Control codes, CR, LF and space go, while
// U+00A0 (code 160) and Turkish letters stay, and characters inside the text are never touched.
void TestLoginForm::trimsOnlyCodesUpTo32_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("controls and blanks") << QStringLiteral("\x01\x1f ali\r\n\x20") << "ali";
    QTest::newRow("inner kept") << "a \t b"
                                << "a \t b";
    // BEL (code 7) between blanks is all removable, so the result is empty.
    QTest::newRow("nothing left") << QStringLiteral(" \x07 ") << "";
    QTest::newRow("no-break space is content")
        << QStringLiteral("\u00a0ali\u00a0") << QStringLiteral("\u00a0ali\u00a0");
    QTest::newRow("turkish letters") << " şİğ "
                                     << "şİğ";
}

void TestLoginForm::trimsOnlyCodesUpTo32()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(LoginForm::TrimControls(in), out);
}

// The dialog is given a parent at 790 by 580 so that its centring on that window can be measured.
void TestLoginForm::layoutAndFocus()
{
    QWidget main;
    main.setGeometry(100, 100, 790, 580);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    LoginForm form(&main);
    form.show();
    form.activateWindow();
    // Focus and active-window checks are only valid once the dialog is active, which can take a
    // few event-loop turns, so this waits with QTRY.
    QTRY_COMPARE(QApplication::activeWindow(), &form);

    QCOMPARE(form.windowTitle(), "Login");
    QCOMPARE(form.size(), QSize(242, 173));
    QCOMPARE(form.palette().color(QPalette::Window), QColor(224, 224, 224));
    QCOMPARE(form.edtPassword->echoMode(), QLineEdit::Password);
    // Asks the password field's own style which mask character it uses. The expectation is an
    // asterisk, not the platform default.
    QCOMPARE(form.edtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                  form.edtPassword),
             int('*'));
    QCOMPARE(form.edtUsername->geometry(), QRect(100, 58, 121, 21));
    QCOMPARE(form.edtPassword->geometry(), QRect(100, 88, 121, 21));
    QCOMPARE(form.OKBtn->geometry(), QRect(46, 130, 75, 35));
    QCOMPARE(form.CancelBtn->geometry(), QRect(126, 130, 75, 35));
    QCOMPARE(form.OKBtn->text(), "&Tamam");
    QCOMPARE(form.CancelBtn->text(), "&Vazgeç");
    // OK is the default button, which is what lets Enter in either field accept the dialog.
    QVERIFY(form.OKBtn->isDefault());

    // Both children are looked up by object name, so renaming Label3 or Panel1 breaks these
    // checks.
    auto *title = form.findChild<QLabel *>("Label3");
    QVERIFY(title);
    QCOMPARE(title->text(), "Sisteme Giriş");
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 13);
    auto *header = form.findChild<QWidget *>("Panel1");
    QVERIFY(header);
    // The header strip spans the whole 242-pixel width of the dialog.
    QCOMPARE(header->geometry(), QRect(0, 0, 242, 40));

    // Focus starts in the user-name field, and Tab must pass through user name, password, OK and
    // Cancel in that order.
    QCOMPARE(QApplication::focusWidget(), form.edtUsername);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.edtPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.OKBtn);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.CancelBtn);

    // Centred on the main window.
    const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
    // A tolerance of 4 absorbs frame and rounding differences. An offset of (2, -2), for example,
    // has a Manhattan length of 4 and passes.
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QString("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

namespace {

// Types into the modal dialog once it is up, then presses a key.
void answerLoginDialog(const QString &user, const QString &password, Qt::Key key)
{
    // Ask does not return until the dialog closes, so the answer is typed from a zero-delay timer.
    // That timer fires inside the dialog's modal loop, and by then the dialog is the active modal
    // widget. If no LoginForm is found, nothing is typed.
    QTimer::singleShot(0, [=] {
        auto *form = qobject_cast<LoginForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        QTest::keyClicks(form->edtUsername, user);
        QTest::keyClicks(form->edtPassword, password);
        QTest::keyClick(form->edtPassword, key);
    });
}

} // namespace

// Padding blanks typed in the dialog must be trimmed from the returned credentials. The findChild
// check shows that Ask disposes of its dialog before it returns.
void TestLoginForm::modalDialogHandsBackCredentials()
{
    QWidget main;
    main.show();
    answerLoginDialog(" demo ", " s3cret ", Qt::Key_Return);
    const LoginCredentials answer = LoginForm::Ask(&main);
    QVERIFY(answer.Accepted);
    QCOMPARE(answer.UserName, "demo");
    QCOMPARE(answer.Password, "s3cret");
    // The dialog is gone as soon as it has returned.
    QVERIFY(!main.findChild<LoginForm *>());
}

// Escape gives back an unaccepted answer with both texts empty, even though "demo" was typed into
// both fields.
void TestLoginForm::modalDialogCancelled()
{
    QWidget main;
    main.show();
    answerLoginDialog("demo", "demo", Qt::Key_Escape);
    const LoginCredentials answer = LoginForm::Ask(&main);
    QVERIFY(!answer.Accepted);
    QVERIFY(answer.UserName.isEmpty());
    QVERIFY(answer.Password.isEmpty());
    QVERIFY(!main.findChild<LoginForm *>());
}

// Creates the application object the widget tests need. The moc include that follows is required
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLoginForm)
#include "tst_loginform.moc"
