/*
 * Holds one process-wide pointer to the installed message implementation, and falls back to a
 * do-nothing instance when none is installed.
 */
#include "UserMessages.h"

namespace {

class SilentMessages final : public UserMessages
{
public:
    void Warning(const QString &, const QString &) override {}
    void Error(const QString &, const QString &) override {}
    // Cancel matches what Esc or closing a real box answers.
    Answer Confirm(const QString &, const QString &) override { return Answer::Cancel; }
};

SilentMessages silent;
UserMessages *installed = nullptr;

} // namespace

UserMessages &UserMessages::Current()
{
    return installed ? *installed : silent;
}

void UserMessages::Install(UserMessages *messages)
{
    installed = messages;
}
