// Placeholder: the session work replaces it.
#include "SessionController.h"

#include <QTimer>

SessionController::SessionController(ServiceClient &, const SessionWidgets &, QWidget *,
                                     QObject *parent)
    : QObject(parent)
{}
SessionController::~SessionController() = default;
void SessionController::ConnectBtnClick() {}
void SessionController::DisconnectBtnClick() {}
void SessionController::SendPing() {}
void SessionController::Timer1Timer() {}
bool SessionController::FormCloseQuery()
{
    return true;
}
QTimer *SessionController::Timer1() const
{
    return nullptr;
}
