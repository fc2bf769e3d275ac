/*
 * Keeps a flat list of CategoryItem records behind a three-column table for the Qt views. The
 * texts stay as Windows-1254 bytes and pass through FromWire only when a view asks for display
 * text or when captions are compared. Every change is wrapped in the matching begin/end
 * notification: setItems and clear reset the whole model, while append and remove report a single
 * row, so attached views stay in step with the list.
 */
#include "CategoryListModel.h"

#include "ImageList32x32.h"
#include "WireText.h"

CategoryListModel::CategoryListModel(QObject *parent) : QAbstractTableModel(parent) {}

int CategoryListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell is asking for its children; the list is flat, so only the
    // invisible root has rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

int CategoryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CategoryListModel::data(const QModelIndex &index, int role) const
{
    // Checking the row against the list makes a stale index, held by a view across a reset, return
    // an empty value instead of reading past the end.
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const CategoryItem &item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case ColCaption:
            return FromWire(item.Caption);
        case ColCount:
            return FromWire(item.Count);
        case ColDescription:
            return FromWire(item.Description);
        }
        break;
    case Qt::DecorationRole:
        // Only the caption column carries the folder picture, so icon views show one picture per
        // item.
        if (index.column() == ColCaption)
            return ImageList32x32::Image(item.ImageIndex);
        break;
    case Qt::TextAlignmentRole:
        // Right alignment lines up counts of different digit lengths, and headerData aligns the
        // caption the same way.
        if (index.column() == ColCount)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return {};
}

QVariant CategoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers get no text, so no row numbers are shown.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColCaption:
            return QStringLiteral("Kategoriler");
        case ColCount:
            return QStringLiteral("İhale Sayısı");
        case ColDescription:
            return QStringLiteral("Açıklama");
        }
    } else if (role == Qt::TextAlignmentRole && section == ColCount) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags CategoryListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void CategoryListModel::clear()
{
    // Skipping the reset when the list is already empty spares the views a needless relayout.
    if (m_items.isEmpty())
        return;
    beginResetModel();
    m_items.clear();
    endResetModel();
}

void CategoryListModel::setItems(QList<CategoryItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int CategoryListModel::append(const CategoryItem &item)
{
    const int row = int(m_items.size());
    // Inserting at the current size appends; with three items, for example, the new row is 3, and
    // that is the value returned.
    beginInsertRows({}, row, row);
    m_items.append(item);
    endInsertRows();
    return row;
}

void CategoryListModel::remove(int row)
{
    // Out-of-range rows are ignored, including the -1 that findCaption gives when nothing matches.
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
}

int CategoryListModel::findCaption(const QByteArray &caption) const
{
    const QString wanted = FromWire(caption);
    for (int row = 0; row < m_items.size(); ++row) {
        // Both sides are decoded first, so letter case is folded on characters, not on raw bytes,
        // which matters for letters beyond ASCII.
        if (FromWire(m_items.at(row).Caption).compare(wanted, Qt::CaseInsensitive) == 0)
            return row;
    }
    // Also the result on an empty list.
    return -1;
}
