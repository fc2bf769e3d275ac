/*
 * Checks TenderListModel, which is filled from a whole response body plus the lines CutLines cuts
 * from it. Each line after the first status line that has exactly five bar-separated fields
 * becomes a row, and any other line is dropped. The tests cover raw field access through Caption
 * and SubItem, and displayed columns converted from Windows-1254. They also cover the date sort
 * key, the byte-wise CompareText order and sorting by a column, either after filling or while
 * setRecords fills. Finally, they check that persistent indexes follow their rows through a sort
 * and that empty bodies leave no rows.
 */
#include "ProtocolText.h"
#include "TenderListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// Windows-1254 bytes of the Turkish letters used below.
static const QByteArray YolYapimi = "Yol yap\xFDm\xFD"; // "Yol yapımı"
// Adjacent literals end the \x escape, so the 'a' that follows, itself a hex digit, is not read as
// part of it.
static const QByteArray CamIsleri = "\xC7"
                                    "am i\xFE"
                                    "leri"; // "Çam işleri"

class TestTenderListModel : public QObject
{
    Q_OBJECT

private slots:
    void recordShape_data();
    void recordShape();
    void recordItem();
    void dateSortKey_data();
    void dateSortKey();
    void compareText_data();
    void compareText();
    void sortOrder_data();
    void sortOrder();
    void sortKeepsSelectedTender();
    void bodyWithoutLines();
};

// Pairs a body with its own CutLines result for setRecords, leaving the remaining setRecords
// arguments at their defaults; sortOrder passes them explicitly.
static void fill(TenderListModel &model, const QByteArray &body)
{
    const QList<QByteArrayView> lines = CutLines(body);
    model.setRecords(body, lines);
}

// Only lines with exactly five fields are listed, even when all five are empty; four or six
// fields, an empty line or a line without bars are not.
void TestTenderListModel::recordShape_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("listed");
    QTest::newRow("five fields") << QByteArray("1|K|T|05.03.2004 14:30|50") << true;
    QTest::newRow("five empty fields") << QByteArray("||||") << true;
    QTest::newRow("four fields") << QByteArray("1|K|T|05.03.2004 14:30") << false;
    QTest::newRow("six fields") << QByteArray("1|K|T|05.03.2004 14:30|50|x") << false;
    QTest::newRow("empty line") << QByteArray() << false;
    QTest::newRow("no separator") << QByteArray("just text") << false;
}

void TestTenderListModel::recordShape()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, listed);
    // A sound record around it must be listed whatever this line is.
    TenderListModel model;
    // QAbstractItemModelTester watches the model for the whole test and fails on inconsistent row
    // counts or signals during the fill.
    QAbstractItemModelTester tester(&model);
    // The line under test sits between two sound records, and the last record has no trailing CR
    // LF. The first and last ids must stay 2 and 3, so a bad line swallows neither neighbour; for
    // example, "four fields" leaves exactly those 2 rows.
    fill(model, "OK|\r\n2|A|B|01.01.2004 10:00|1\r\n" + record + "\r\n3|C|D|02.01.2004 10:00|2");
    QCOMPARE(model.rowCount(), listed ? 3 : 2);
    QCOMPARE(model.SubItem(0, TenderListModel::SubId), QByteArrayView("2"));
    QCOMPARE(model.SubItem(model.rowCount() - 1, TenderListModel::SubId), QByteArrayView("3"));
}

void TestTenderListModel::recordItem()
{
    TenderListModel model;
    // This body uses bare LF line ends and a status line with a non-empty second field; the status
    // line still yields no row, leaving one.
    fill(model, "OK|x\n17|Valilik|" + YolYapimi + "|05.03.2004 14:30|50\n");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.Caption(0), QByteArrayView(YolYapimi));
    QCOMPARE(model.SubItem(0, TenderListModel::SubInstitution), QByteArrayView("Valilik"));
    QCOMPARE(model.SubItem(0, TenderListModel::SubDate), QByteArrayView("05.03.2004 14:30"));
    QCOMPARE(model.SubItem(0, TenderListModel::SubPrice), QByteArrayView("50"));
    // The key reorders "05.03.2004 14:30" as year, month, day, hour, minute: 2004 03 05 14 30
    // gives "200403051430".
    QCOMPARE(model.SubItem(0, TenderListModel::SubSortKey), QByteArrayView("200403051430"));
    QCOMPARE(model.SubItem(0, TenderListModel::SubId), QByteArrayView("17"));
    // Columns as the report view shows them, converted from Windows-1254.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Yol yapımı"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Valilik"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("05.03.2004 14:30"));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("50"));
    // Masking with AlignRight checks only the horizontal flag, whatever vertical alignment is
    // combined with it.
    QCOMPARE(model.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
             Qt::AlignRight);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Şartname Bedeli"));
}

// The key keeps whichever date parts are present: "05.03.20" has a year cut to "20", giving "20"
// "03" "05" = "200305". A lone "5" stays "5", and anything after the minutes, seconds included, is
// dropped.
void TestTenderListModel::dateSortKey_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("full") << QByteArray("05.03.2004 14:30") << QByteArray("200403051430");
    QTest::newRow("date only") << QByteArray("05.03.2004") << QByteArray("20040305");
    QTest::newRow("cut in the year") << QByteArray("05.03.20") << QByteArray("200305");
    QTest::newRow("day only") << QByteArray("5") << QByteArray("5");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("longer text") << QByteArray("05.03.2004 14:30:59 x")
                                 << QByteArray("200403051430");
}

void TestTenderListModel::dateSortKey()
{
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, key);
    QCOMPARE(TenderListModel::DateSortKey(date), key);
}

// ASCII letters are folded before comparing, so "b" < "C" even though the raw byte 'b' (98) is
// greater than 'C' (67). Bytes above 127 compare as unsigned and are not folded, which puts \xC7
// after 'Z' and \x80 after 'z'.
void TestTenderListModel::compareText_data()
{
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("right");
    QTest::addColumn<int>("sign");
    QTest::newRow("ASCII case folded") << QByteArray("abc") << QByteArray("ABC") << 0;
    QTest::newRow("folded before comparing") << QByteArray("b") << QByteArray("C") << -1;
    QTest::newRow("prefix first") << QByteArray("Ab") << QByteArray("abc") << -1;
    QTest::newRow("empty first") << QByteArray() << QByteArray("a") << -1;
    QTest::newRow("Ç after Z") << CamIsleri << QByteArray("Zeytin") << 1;
    QTest::newRow("ç and Ç differ") << QByteArray("\xE7") << QByteArray("\xC7") << 1;
    QTest::newRow("ı and I differ") << QByteArray("\xFD") << QByteArray("I") << 1;
    QTest::newRow("bytes above 127 unsigned") << QByteArray("\x80") << QByteArray("z") << 1;
}

void TestTenderListModel::compareText()
{
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, right);
    QFETCH(int, sign);
    const int result = TenderListModel::CompareText(left, right);
    // Only the sign of CompareText is fixed, so it is reduced to -1, 0 or 1; swapping the
    // arguments must flip it.
    QCOMPARE((result > 0) - (result < 0), sign);
    const int mirrored = TenderListModel::CompareText(right, left);
    QCOMPARE((mirrored > 0) - (mirrored < 0), -sign);
}

// Titles fold so that armut and Armut tie, and they keep their fill order 3 then 4; Zeytin comes
// before the title starting with \xC7, which sorts after Z. Institutions a, a, b, C give 2, 4, 1,
// 3. Dates sort by year first, so 01.04.2004 (1) follows both 05.03.2004 rows (2 at 08:00, then 3
// at 09:00), and 31.12.2003 (4) comes first.
void TestTenderListModel::sortOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("order");
    // ids:          1            2             3            4
    // titles:   Zeytin       Çam işleri      armut         Armut
    // instit.:  b            a               C             a
    // dates:    01.04.2004   05.03.2004      05.03.2004 09 31.12.2003
    QTest::newRow("title") << 0 << QByteArray("3412");
    QTest::newRow("institution") << 1 << QByteArray("2413");
    QTest::newRow("date") << 2 << QByteArray("4231");
}

void TestTenderListModel::sortOrder()
{
    QFETCH(int, column);
    QFETCH(QByteArray, order);
    const QByteArray body = "OK|\n"
                            "1|b|Zeytin|01.04.2004 10:00|1\n"
                            "2|a|" +
                            CamIsleri +
                            "|05.03.2004 08:00|1\n"
                            "3|C|armut|05.03.2004 09:00|1\n"
                            "4|a|Armut|31.12.2003 23:59|1\n";
    // Concatenates the id of each row in display order, so a whole ordering compares as one string
    // such as "3412".
    auto idsOf = [](const TenderListModel &model) {
        QByteArray ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids += model.SubItem(row, TenderListModel::SubId).toByteArray();
        return ids;
    };

    // Sorted after filling, as a header click does.
    TenderListModel model;
    QAbstractItemModelTester tester(&model);
    fill(model, body);
    // Sorting after filling mimics a header click on an already filled model.
    model.sortByColumn(column);
    QCOMPARE(idsOf(model), order);

    // Filled in sorted order: the same rows, told to the views by one reset and nothing else.
    TenderListModel sorted;
    QAbstractItemModelTester sortedTester(&sorted);
    QSignalSpy resets(&sorted, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&sorted, &QAbstractItemModel::layoutChanged);
    // Passing the column to setRecords sorts during the fill. Exactly one modelReset and no
    // layoutChanged show that the sorted rows reach the views in a single reset.
    sorted.setRecords(body, CutLines(body), {}, column);
    QCOMPARE(idsOf(sorted), order);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(layouts.size(), 0);
}

// The persistent index starts at row 0 (title "b"). Sorting by title puts "a" first, so the same
// tender must now be reported at row 1, with its column 2 unchanged and id 1.
void TestTenderListModel::sortKeepsSelectedTender()
{
    TenderListModel model;
    fill(model, "OK|\n1|x|b|02.01.2004 10:00|1\n2|x|a|01.01.2004 10:00|1\n");
    const QPersistentModelIndex selected = model.index(0, 2);
    model.sortByColumn(0);
    QCOMPARE(selected.row(), 1);
    QCOMPARE(selected.column(), 2);
    QCOMPARE(model.SubItem(selected.row(), TenderListModel::SubId), QByteArrayView("1"));
}

// Each fill replaces the previous rows. Both an empty body and a body holding only the status line
// leave zero rows, and sorting an empty model must keep it empty.
void TestTenderListModel::bodyWithoutLines()
{
    TenderListModel model;
    fill(model, "OK|\n1|x|b|02.01.2004 10:00|1\n");
    QCOMPARE(model.rowCount(), 1);
    fill(model, QByteArray());
    QCOMPARE(model.rowCount(), 0);
    fill(model, "OK|only the status line\r\n");
    QCOMPARE(model.rowCount(), 0);
    model.sortByColumn(2);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestTenderListModel)
#include "tst_tenderlistmodel.moc"
