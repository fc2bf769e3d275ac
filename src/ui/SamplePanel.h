#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class ProtectedTextView;
class QAbstractButton;
class QPushButton;
class ServiceClient;
class TenderFieldsBand;

// Body of the "Örnek İhale" work panel: the sample's four values and its notice text. The main
// window places SamplePreviewBtn() in the panel's header band.
class SamplePanel : public QWidget
{
    Q_OBJECT
public:
    explicit SamplePanel(ServiceClient &client, QWidget *parent = nullptr);
    ~SamplePanel() override;

    QAbstractButton *SamplePreviewBtn() const;
    void SamplePreviewBtnClick();

    // Picks the sample to show, 1 to 5; replaceable so that a chosen sample can be asked for.
    std::function<int()> DrawSampleNumber = &SamplePanel::DrawFromTimeOfDay;
    // The draw of every click: a generator seeded afresh from the time of day in milliseconds.
    static int DrawFromTimeOfDay();

signals:
    void statusTextChanged(const QString &text);

private:
    ServiceClient &client;
    // Owned here until the main window moves it into the header band.
    QPointer<QPushButton> previewBtn;
    TenderFieldsBand *PanelEntrySampleMiddle = nullptr;
    ProtectedTextView *redtEntrySample = nullptr;
};
