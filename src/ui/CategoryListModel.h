#pragma once

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>

// One category as a list shows it; the texts are the Windows-1254 bytes of the reply.
struct CategoryItem
{
    QByteArray Caption;     // category name
    QByteArray Count;       // sub-item 0: number of open tenders, as received
    QByteArray Description; // sub-item 1
    QByteArray Id;          // sub-item 2: category identifier, shown in no column
    int ImageIndex = 0;     // index into ImageList32x32
};

// The items of one category list (the categories or the favourites), in reply order.
class CategoryListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ColCaption, ColCount, ColDescription, ColumnCount };

    explicit CategoryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const CategoryItem &item(int row) const { return m_items.at(row); }
    const QList<CategoryItem> &items() const { return m_items; }

    void clear();
    // Replaces every item in one go, so the views lay out once.
    void setItems(QList<CategoryItem> items);
    // Returns the row of the new item.
    int append(const CategoryItem &item);
    void remove(int row);
    // The first row whose caption equals the given one with letter case ignored, or -1.
    int findCaption(const QByteArray &caption) const;

private:
    QList<CategoryItem> m_items;
};
