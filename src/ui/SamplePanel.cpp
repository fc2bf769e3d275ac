/*
 * Builds the sample work panel, a band of the sample's values above a read-only notice view, and
 * fetches a sample when the preview button is clicked. Each click draws a number through the
 * replaceable DrawSampleNumber and fetches that record under a cache key made of today's date and
 * the number. Only a successful fetch replaces both the band and the text.
 */
#include "SamplePanel.h"

#include "Commands.h"
#include "ProtectedTextView.h"
#include "ReplyCache.h"
#include "ServiceClient.h"
#include "TenderDetail.h"
#include "TenderFieldsBand.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDate>
#include <QPushButton>
#include <QScopeGuard>
#include <QTime>
#include <random>

SamplePanel::SamplePanel(ServiceClient &client, QWidget *parent) : QWidget(parent), client(client)
{
    previewBtn = new QPushButton(QStringLiteral("Örnek İhale İn&cele"));
    previewBtn->setObjectName(QStringLiteral("SamplePreviewBtn"));
    previewBtn->setFixedSize(145, 27);
    previewBtn->setCursor(Qt::PointingHandCursor);
    connect(previewBtn, &QPushButton::clicked, this, &SamplePanel::SamplePreviewBtnClick);

    PanelEntrySampleMiddle = new TenderFieldsBand(this);
    PanelEntrySampleMiddle->setObjectName(QStringLiteral("PanelEntrySampleMiddle"));

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelEntrySampleBottom"));
    bottom->setAutoFillBackground(true);
    bottom->setBackgroundRole(QPalette::Light);
    redtEntrySample = new ProtectedTextView(bottom);
    redtEntrySample->setObjectName(QStringLiteral("redtEntrySample"));
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(redtEntrySample);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelEntrySampleMiddle);
    layout->addWidget(bottom, 1);
}

SamplePanel::~SamplePanel()
{
    // The button is deleted here only while it has no parent. Once the main window has reparented
    // it, its new parent owns it, and the QPointer reads null if the button is already gone.
    if (previewBtn && !previewBtn->parent())
        delete previewBtn.data();
}

QAbstractButton *SamplePanel::SamplePreviewBtn() const
{
    return previewBtn;
}

int SamplePanel::DrawFromTimeOfDay()
{
    std::mt19937 generator(
        static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
    // The distribution yields 0 to 4, so the result is 1 to 5; two draws in the same millisecond
    // of the day give the same number.
    return std::uniform_int_distribution<int>(0, 4)(generator) + 1;
}

void SamplePanel::SamplePreviewBtnClick()
{
    if (!client.ReadyToSend(false))
        return;
    if (previewBtn)
        previewBtn->setEnabled(false);
    emit statusTextChanged(QStringLiteral("Örnek ihale verisi alınıyor..."));
    // Lets the disabled button and the status text be painted before the blocking fetch starts.
    QCoreApplication::processEvents();
    // Runs on every exit from here on, the failed-fetch return included, so the button is enabled
    // again and the status goes back to ready.
    const auto done = qScopeGuard([this] {
        if (previewBtn)
            previewBtn->setEnabled(true);
        emit statusTextChanged(QStringLiteral("Hazır"));
    });

    const int number = DrawSampleNumber();
    const std::optional<TenderDetail> detail =
        FetchTenderRecord(client, ReplyCache::SampleKey(QDate::currentDate(), number),
                          Commands::Sample(client.ProgramVersion, number));
    if (!detail)
        return; // the panel keeps the sample it showed before
    redtEntrySample->clear();
    PanelEntrySampleMiddle->ShowValues(*detail);
    redtEntrySample->setPlainText(detail->Text);
}
