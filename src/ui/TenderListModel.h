#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

// The tenders of one "entrylist" reply. The model keeps the reply body itself and, per record,
// only where its five fields lie in it plus the precomputed date sort key, so a list of a
// hundred thousand tenders costs a few megabytes and fills without an allocation per field.
class TenderListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColTitle, ColInstitution, ColDate, ColPrice, ColumnCount };
    // Sub-items of a tender item, after its caption (the title).
    enum SubItem { SubInstitution, SubDate, SubPrice, SubSortKey, SubId };

    explicit TenderListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void clear();
    // Lists the record lines of a reply body (every line but the first, the status line) that
    // split into exactly five fields; other lines are skipped. `lines` are the body's lines as
    // CutLines gives them and must point into `body`. `progress` is told each record line number.
    // With a sort column (as sortByColumn takes) the records are in that order before the views
    // hear of them, so a long list is laid out once instead of once filled and again sorted.
    void setRecords(const QByteArray &body, const QList<QByteArrayView> &lines,
                    const std::function<void(int)> &progress = {}, int sortColumn = -1);

    QByteArrayView Caption(int row) const;
    QByteArrayView SubItem(int row, int subItem) const;

    // Replaces a column's header caption (the sort marker is part of it).
    void setHeaderCaption(int column, const QString &caption);
    static QString PlainCaption(int column);

    // Sorts ascending by a column (0 title, 1 institution, 2 date sort key) with CompareText;
    // equal keys keep their order. Selection and current item follow their tenders.
    void sortByColumn(int column);

    // "dd.mm.yyyy hh:nn" -> "yyyymmddhhnn"; characters beyond the end of the text are left out.
    static QByteArray DateSortKey(QByteArrayView dateText);
    // Byte-wise comparison with only a-z folded to A-Z; other bytes by their code value, and a
    // prefix before the longer text. Negative, zero or positive.
    static int CompareText(QByteArrayView a, QByteArrayView b);

private:
    struct Record
    {
        // Offsets into m_body: start of field 0, the four "|" and the end of the line.
        qsizetype Start;
        qsizetype Bars[4];
        qsizetype End;
        char SortKey[12];
        quint8 SortKeyLength;
    };

    QByteArrayView field(const Record &record, int index) const;
    QByteArrayView sortKeyOf(const Record &record, int column) const;
    // The record indexes in the order of a sort by the column.
    std::vector<int> sortedOrder(int column) const;

    QByteArray m_body;
    std::vector<Record> m_records;
    QStringList m_headers;
};
