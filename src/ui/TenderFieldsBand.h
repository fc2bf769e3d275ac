#pragma once

#include <QFrame>

class QLabel;
struct TenderDetail;

// The grey band with a tender's four values under their captions ("Kurum Adı", "İş Tanımı",
// "İhale Tarihi", "Şartname Bedeli"), shared by the detail windows and the sample panel.
class TenderFieldsBand : public QFrame
{
    Q_OBJECT
public:
    explicit TenderFieldsBand(QWidget *parent = nullptr);

    void ShowValues(const TenderDetail &detail);

    QLabel *Label_company = nullptr;
    QLabel *Label_title = nullptr;
    QLabel *Label_datetime = nullptr;
    QLabel *Label_contractprice = nullptr;
};
