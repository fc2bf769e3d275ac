/*
 * Shows the program's user messages as modal toolkit boxes over whichever window is active.
 * Warnings and errors go through one shared helper with a single OK button under a Turkish text.
 * The confirmation offers three buttons and maps the box's result onto UserMessages::Answer.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

void showNotice(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Tamam"));
    box.exec();
}

} // namespace

void MessageBoxes::Warning(const QString &caption, const QString &text)
{
    showNotice(QMessageBox::Warning, caption, text);
}

void MessageBoxes::Error(const QString &caption, const QString &text)
{
    showNotice(QMessageBox::Critical, caption, text);
}

UserMessages::Answer MessageBoxes::Confirm(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Evet"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Hayır"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("İptal"));
    // Escape presses Cancel, and any result other than Yes or No is reported as Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
