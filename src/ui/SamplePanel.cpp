// Placeholder: the sample work replaces it.
#include "SamplePanel.h"

SamplePanel::SamplePanel(ServiceClient &, QWidget *parent) : QWidget(parent) {}
SamplePanel::~SamplePanel() = default;
QAbstractButton *SamplePanel::SamplePreviewBtn() const
{
    return nullptr;
}
void SamplePanel::SamplePreviewBtnClick() {}
