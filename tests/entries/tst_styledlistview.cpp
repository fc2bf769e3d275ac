/*
 * Checks StyledListView, a widget that shows one CategoryListModel in several view styles. The
 * tests check that switching styles carries the selected and current row across, that selection
 * can move while focus stays put, that icon size, view mode and flow follow the style, and that
 * Return, Enter and double clicks are reported the same way in report and icon styles. Each test
 * builds its own model with someItems and attaches it through setModel. Only the tests that click
 * show the widget and wait until it is exposed.
 */
#include "CategoryListModel.h"
#include "StyledListView.h"

#include <QListView>
#include <QTest>
#include <QTreeView>

class TestStyledListView : public QObject
{
    Q_OBJECT

private slots:
    void styleSwitchKeepsSelectionAndFocus();
    void selectWithoutFocus();
    void iconsOnlyInLargeIconStyle();
    void returnKeyAndDoubleClick();
};

// Builds count items whose first field is "Kategori N" and whose fourth field is N as text, with
// the other fields the same for every item; for example, count 3 gives N = 0, 1, 2.
static QList<CategoryItem> someItems(int count)
{
    QList<CategoryItem> items;
    for (int i = 0; i < count; ++i)
        items.append({"Kategori " + QByteArray::number(i), "3", "", QByteArray::number(i), 1});
    return items;
}

void TestStyledListView::styleSwitchKeepsSelectionAndFocus()
{
    CategoryListModel model;
    model.setItems(someItems(50));
    StyledListView list;
    list.setModel(&model);
    list.resize(400, 300);
    list.show();
    // Visual rectangles and mouse events need a mapped, laid-out window, so nothing is clicked
    // until the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    // The user picks an item in report view by clicking it.
    QTreeView *report = list.reportView();
    // With 50 rows in a 300 px tall widget, row 30 may sit below the visible area, and a click at
    // the centre of an off-screen rectangle would miss it.
    report->scrollTo(model.index(30, 0));
    QTest::mouseClick(report->viewport(), Qt::LeftButton, {},
                      report->visualRect(model.index(30, 0)).center());
    QCOMPARE(list.selectedRow(), 30);
    QVERIFY(list.selectedIsFocused());

    // The loop ends on Report, the style the click was made in, so every style is checked and the
    // walk also returns to where it began.
    for (ViewStyle style :
         {ViewStyle::LargeIcons, ViewStyle::List, ViewStyle::SmallIcons, ViewStyle::Report}) {
        list.setViewStyle(style);
        QCOMPARE(list.viewStyle(), style);
        QCOMPARE(list.currentView()->isVisible(), true);
        QCOMPARE(list.selectedRow(), 30);
        // The current row must survive the switch as well as the selection, or keyboard navigation
        // would restart elsewhere in the new view.
        QCOMPARE(list.currentRow(), 30);
        // The chosen item is scrolled into the new view.
        QVERIFY(list.currentView()->viewport()->rect().intersects(
            list.currentView()->visualRect(model.index(30, 0))));
    }

    // A click in an icon style moves selection and focus for every style.
    list.setViewStyle(ViewStyle::LargeIcons);
    QListView *icons = list.iconView();
    icons->scrollTo(model.index(3, 0));
    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {},
                      icons->visualRect(model.index(3, 0)).center());
    // The click happened in the icon view, but Report sees row 3 afterwards, so selection and
    // focus are shared between the views rather than kept per view.
    list.setViewStyle(ViewStyle::Report);
    QCOMPARE(list.selectedRow(), 3);
    QVERIFY(list.selectedIsFocused());
}

// A fresh list has no selection (-1) and no focus on it. setCurrentRow moves both selection and
// focus, while selectRow moves only the selection, leaving the current row at 1.
void TestStyledListView::selectWithoutFocus()
{
    CategoryListModel model;
    model.setItems(someItems(5));
    StyledListView list;
    list.setModel(&model);
    QCOMPARE(list.selectedRow(), -1);
    QVERIFY(!list.selectedIsFocused());
    list.setCurrentRow(1);
    QVERIFY(list.selectedIsFocused());
    list.selectRow(4);
    QCOMPARE(list.selectedRow(), 4);
    QCOMPARE(list.currentRow(), 1);
    QVERIFY(!list.selectedIsFocused());
}

// Only view properties are read here, so the widget is never shown.
void TestStyledListView::iconsOnlyInLargeIconStyle()
{
    CategoryListModel model;
    model.setItems(someItems(1));
    StyledListView list;
    list.setModel(&model);
    // The model always offers the picture; which style shows it is the view's business.
    list.setViewStyle(ViewStyle::LargeIcons);
    QCOMPARE(list.iconView()->iconSize(), QSize(32, 32));
    QCOMPARE(list.iconView()->viewMode(), QListView::IconMode);
    // List and SmallIcons reuse the icon view: List switches it to ListMode with top-to-bottom
    // flow, and SmallIcons keeps the flow left-to-right.
    list.setViewStyle(ViewStyle::List);
    QCOMPARE(list.iconView()->viewMode(), QListView::ListMode);
    QCOMPARE(list.iconView()->flow(), QListView::TopToBottom);
    list.setViewStyle(ViewStyle::SmallIcons);
    QCOMPARE(list.iconView()->flow(), QListView::LeftToRight);
}

void TestStyledListView::returnKeyAndDoubleClick()
{
    CategoryListModel model;
    model.setItems(someItems(3));
    StyledListView list;
    list.setModel(&model);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    int returns = 0;
    int doubleClickedRow = -1;
    connect(&list, &StyledListView::returnPressed, [&] { ++returns; });
    connect(&list, &StyledListView::rowDoubleClicked, [&](int row) { doubleClickedRow = row; });
    // Each of the two styles gets both keys, and both Key_Return and Key_Enter are expected to
    // raise returnPressed.
    for (ViewStyle style : {ViewStyle::Report, ViewStyle::LargeIcons}) {
        list.setViewStyle(style);
        QTest::keyClick(list.currentView(), Qt::Key_Return);
        QTest::keyClick(list.currentView(), Qt::Key_Enter);
        const QRect rect = list.currentView()->visualRect(model.index(2, 0));
        QWidget *viewport = list.currentView()->viewport();
        // Row 2 is clicked and then double-clicked at the centre of its rectangle in the current
        // view; rowDoubleClicked must report 2 in both styles.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rect.center());
        QCOMPARE(doubleClickedRow, 2);
        // Resetting before the next style stops the second check from passing on the first style's
        // value.
        doubleClickedRow = -1;
    }
    // Two keys in each of two styles give 2 × 2 = 4.
    QCOMPARE(returns, 4);
}

QTEST_MAIN(TestStyledListView)
#include "tst_styledlistview.moc"
