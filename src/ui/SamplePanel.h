#pragma once

#include <QWidget>

class QAbstractButton;
class ServiceClient;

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

signals:
    void statusTextChanged(const QString &text);
};
