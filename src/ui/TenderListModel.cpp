/*
 * Keeps a reply body as one shared QByteArray and indexes each tender line by byte offsets instead
 * of copying its fields. setRecords keeps each line after the first that splits into exactly five
 * "|" fields. For each one it stores the line start and end, the four bar offsets and a date sort
 * key. Text for views is decoded through FromWire only when a view asks for it. Both sorting paths
 * get a row order from sortedOrder: setRecords reorders inside a model reset, and sortByColumn
 * moves persistent indexes so that selections follow their rows.
 */
#include "TenderListModel.h"

#include "ImageList32x32.h"
#include "WireText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace {

// Only ASCII a–z are folded to upper case, so 'q' becomes 'Q'. Bytes above 127 are left as they
// are and compare by byte value.
constexpr std::array<unsigned char, 256> makeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A')
                                          : static_cast<unsigned char>(c);
    return table;
}

constexpr std::array<unsigned char, 256> FoldTable = makeFoldTable();

// Writes the date sort key (at most 12 characters) and returns its length.
int writeDateSortKey(QByteArrayView dateText, char *key)
{
    // 1-based positions 7-10, 4-5, 1-2, 12-13, 15-16: year, month, day, hour, minute.
    static constexpr struct
    {
        qsizetype from, length;
    } Parts[] = {{6, 4}, {3, 2}, {0, 2}, {11, 2}, {14, 2}};
    // From "DD.MM.YYYY hh:mm" the key is "YYYYMMDDhhmm". Shorter text drops the missing parts, so
    // "DD.MM.YYYY" gives eight characters. The separator bytes are never checked.
    int length = 0;
    for (const auto &part : Parts) {
        for (qsizetype at = part.from; at < part.from + part.length && at < dateText.size(); ++at)
            key[length++] = dateText[at];
    }
    return length;
}

QString display(QByteArrayView bytes)
{
    // fromRawData wraps the bytes without copying them, and the wrapper is used only for the
    // FromWire call.
    return FromWire(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

} // namespace

TenderListModel::TenderListModel(QObject *parent) : QAbstractTableModel(parent)
{
    for (int column = 0; column < ColumnCount; ++column)
        m_headers.append(PlainCaption(column));
}

QString TenderListModel::PlainCaption(int column)
{
    switch (column) {
    case ColTitle:
        return QStringLiteral("İş Tanımı");
    case ColInstitution:
        return QStringLiteral("Kurum Adı");
    case ColDate:
        return QStringLiteral("İhale Tarihi");
    case ColPrice:
        return QStringLiteral("Şartname Bedeli");
    }
    return {};
}

int TenderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int TenderListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TenderListModel::data(const QModelIndex &index, int role) const
{
    // A row out of range gives an empty value instead of reaching at().
    if (!index.isValid() || size_t(index.row()) >= m_records.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColTitle:
            return display(Caption(index.row()));
        case ColInstitution:
            return display(SubItem(index.row(), SubInstitution));
        case ColDate:
            return display(SubItem(index.row(), SubDate));
        case ColPrice:
            return display(SubItem(index.row(), SubPrice));
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == ColTitle)
            return ImageList32x32::Image(ImageList32x32::Tender);
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == ColPrice)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return {};
}

QVariant TenderListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole && section == ColPrice)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TenderListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TenderListModel::clear()
{
    if (m_records.empty() && m_body.isEmpty())
        return;
    beginResetModel();
    m_records.clear();
    m_records.shrink_to_fit();
    m_body.clear();
    endResetModel();
}

void TenderListModel::setRecords(const QByteArray &body, const QList<QByteArrayView> &lines,
                                 const std::function<void(int)> &progress, int sortColumn)
{
    beginResetModel();
    // Shares the body's bytes, so the views in `lines` stay valid and point into m_body.
    m_body = body;
    m_records.clear();
    m_records.reserve(lines.size() > 1 ? size_t(lines.size() - 1) : 0);
    const char *const base = m_body.constData();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (progress)
            progress(int(i));
        const QByteArrayView line = lines.at(i);
        Record record;
        // Offsets are counted from the start of the body. This holds only if every view in lines
        // points into body's bytes.
        record.Start = line.data() - base;
        record.End = record.Start + line.size();
        // Exactly four "|" make exactly five fields; anything else is not a tender record.
        int bars = 0;
        const char *at = line.data();
        const char *const end = at + line.size();
        // For example, "A|B|C|D|E" finds four bars and is kept, and "A|B|C|D" finds three and is
        // skipped. A fifth bar sets the count to 5 and stops before Bars, which holds four
        // offsets, would overflow.
        while (at < end) {
            const auto *bar = static_cast<const char *>(std::memchr(at, '|', size_t(end - at)));
            if (!bar)
                break;
            if (bars == 4) {
                bars = 5;
                break;
            }
            record.Bars[bars++] = bar - base;
            at = bar + 1;
        }
        if (bars != 4)
            continue;
        // A key holds at most 12 characters, so its length fits in quint8.
        record.SortKeyLength = quint8(writeDateSortKey(field(record, 3), record.SortKey));
        m_records.push_back(record);
    }
    // Sorting inside the reset needs no fixing of persistent indexes.
    if (sortColumn >= 0 && m_records.size() > 1) {
        const std::vector<int> order = sortedOrder(sortColumn);
        std::vector<Record> sorted;
        sorted.reserve(order.size());
        for (int row : order)
            sorted.push_back(m_records[size_t(row)]);
        m_records.swap(sorted);
    }
    endResetModel();
}

QByteArrayView TenderListModel::field(const Record &record, int index) const
{
    // Field 0 runs from Start to the first bar, and field 4 from after the last bar to End. For
    // example, with "A|BC|D|E|F" at offset 100 the bars are at 101, 104, 106 and 108, so field 1
    // is bytes 102 to 104, "BC".
    const qsizetype begin = index == 0 ? record.Start : record.Bars[index - 1] + 1;
    const qsizetype end = index == 4 ? record.End : record.Bars[index];
    return QByteArrayView(m_body.constData() + begin, end - begin);
}

QByteArrayView TenderListModel::Caption(int row) const
{
    return field(m_records.at(size_t(row)), 2);
}

QByteArrayView TenderListModel::SubItem(int row, int subItem) const
{
    const Record &record = m_records.at(size_t(row));
    switch (subItem) {
    case SubInstitution:
        return field(record, 1);
    case SubDate:
        return field(record, 3);
    case SubPrice:
        return field(record, 4);
    case SubSortKey:
        // This view points into the record itself, so it is valid only while the record stays in
        // place; a sort or a reset moves it.
        return QByteArrayView(record.SortKey, record.SortKeyLength);
    case SubId:
        return field(record, 0);
    }
    return {};
}

void TenderListModel::setHeaderCaption(int column, const QString &caption)
{
    // A bad column or an unchanged caption sends no headerDataChanged.
    if (column < 0 || column >= ColumnCount || m_headers.at(column) == caption)
        return;
    m_headers[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QByteArrayView TenderListModel::sortKeyOf(const Record &record, int column) const
{
    switch (column) {
    case ColTitle:
        return field(record, 2);
    case ColDate:
        return QByteArrayView(record.SortKey, record.SortKeyLength);
    default:
        return field(record, 1);
    }
}

// Example of packing: the key "ab" folds to 0x41 0x42, so high becomes 0x4142000000000000 and low
// 0. A length of 17 stands for "longer than 16", and only two such keys with equal prefixes reach
// CompareText.
std::vector<int> TenderListModel::sortedOrder(int column) const
{
    const size_t count = m_records.size();
    // The first sixteen folded bytes of every key, packed so that comparing the numbers orders
    // them as CompareText would; the full texts are compared only when those are equal. The
    // sort then runs over one small contiguous array instead of chasing every record.
    struct Entry
    {
        quint64 high, low;
        quint32 length; // of the key, counted up to 17
        int row;
    };
    std::vector<Entry> entries(count);
    for (size_t row = 0; row < count; ++row) {
        const QByteArrayView key = sortKeyOf(m_records[row], column);
        const auto *bytes = reinterpret_cast<const unsigned char *>(key.data());
        quint64 packed[2] = {0, 0};
        const qsizetype length = std::min<qsizetype>(key.size(), 16);
        for (qsizetype i = 0; i < length; ++i)
            packed[i / 8] |= quint64(FoldTable[bytes[i]]) << (8 * (7 - i % 8));
        entries[row] = {packed[0], packed[1], quint32(std::min<qsizetype>(key.size(), 17)),
                        int(row)};
    }
    // A stable sort keeps rows with equal keys in the order they had before.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &left, const Entry &right) {
        if (left.high != right.high)
            return left.high < right.high;
        if (left.low != right.low)
            return left.low < right.low;
        // Equal packed bytes: a key of at most sixteen bytes is then a prefix of the other one.
        if (left.length <= 16 || right.length <= 16)
            return left.length < right.length;
        return CompareText(sortKeyOf(m_records[size_t(left.row)], column),
                           sortKeyOf(m_records[size_t(right.row)], column)) < 0;
    });
    // order[newRow] holds the old row.
    std::vector<int> order(count);
    for (size_t row = 0; row < count; ++row)
        order[row] = entries[row].row;
    return order;
}

void TenderListModel::sortByColumn(int column)
{
    const size_t count = m_records.size();
    if (count < 2)
        return;
    const std::vector<int> order = sortedOrder(column);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Record> sorted;
    sorted.reserve(count);
    // newRowOf is the inverse of order. For example, order {2,0,1} gives newRowOf[2]=0,
    // newRowOf[0]=1 and newRowOf[1]=2.
    std::vector<int> newRowOf(count);
    for (size_t row = 0; row < count; ++row) {
        sorted.push_back(m_records[size_t(order[row])]);
        newRowOf[size_t(order[row])] = int(row);
    }
    m_records.swap(sorted);
    // The persistent indexes still carry the old rows here, which is why newRowOf maps them.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QByteArray TenderListModel::DateSortKey(QByteArrayView dateText)
{
    char key[12];
    // Builds the same key that setRecords stores for each record.
    return QByteArray(key, writeDateSortKey(dateText, key));
}

int TenderListModel::CompareText(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const auto *left = reinterpret_cast<const unsigned char *>(a.data());
    const auto *right = reinterpret_cast<const unsigned char *>(b.data());
    for (qsizetype i = 0; i < common; ++i) {
        // Returns the difference of the folded bytes, not only its sign. For example, "abc"
        // against "ABD" gives 'C' − 'D' = −1.
        const int diff = int(FoldTable[left[i]]) - int(FoldTable[right[i]]);
        if (diff != 0)
            return diff;
    }
    // With equal folded bytes the shorter text sorts first, and "ab" against "AB" gives 0.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
