#pragma once

#include "UserMessages.h"

// The program's message boxes as the toolkit shows them: modal, over the active window, with
// Turkish button texts.
class MessageBoxes final : public UserMessages
{
public:
    void Warning(const QString &caption, const QString &text) override;
    void Error(const QString &caption, const QString &text) override;
    Answer Confirm(const QString &caption, const QString &text) override;
};
