// The notice view shows text that can be scrolled and read but never selected or copied.
#include "ProtectedTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

// Checks that the protected view stops every way of selecting or copying text while scrolling
// still works.
class ProtectedTextViewTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProtectedTextView> view;

    // 200 lines are far more than the 300 by 200 view can show, so it must scroll.
    static QString LongText()
    {
        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("Satır %1: İhale şartnamesi ve çalışma koşulları").arg(i);
        return lines.join(QLatin1Char('\n'));
    }

private slots:
    void init()
    {
        view = std::make_unique<ProtectedTextView>();
        view->resize(300, 200);
        view->setPlainText(LongText());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Focus is needed so that the key clicks below reach the view.
        view->setFocus();
    }
    void cleanup() { view.reset(); }

    // A selection from 10 to 60 set from code collapses to position 10.
    void programmaticSelectionCollapsesToItsStart()
    {
        QTextCursor cursor(view->document());
        cursor.setPosition(10);
        cursor.setPosition(60, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
        QVERIFY(!view->textCursor().hasSelection());
        QCOMPARE(view->textCursor().position(), 10);

        // A selection made backwards collapses to its start as well, not to the anchor.
        cursor.setPosition(80);
        // Backwards from 80 to 20, the cursor ends at 20, the lower end, and not at the anchor 80.
        cursor.setPosition(20, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
        QCOMPARE(view->textCursor().position(), 20);
        QVERIFY(!view->textCursor().hasSelection());
    }

    void selectAllSelectsNothing()
    {
        // Both the selectAll call and the Ctrl+A shortcut must leave no selection.
        view->selectAll();
        QVERIFY(!view->textCursor().hasSelection());
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!view->textCursor().hasSelection());
    }

    void keyboardSelectionCollapses()
    {
        // Shift and Ctrl+Shift movements would extend a selection in a normal view.
        QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!view->textCursor().hasSelection());
    }

    void mouseDragSelectsNothing()
    {
        QWidget *viewport = view->viewport();
        // A drag across the viewport is checked both during the move and after release; a double
        // click, which would normally select a word, is checked as well.
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(viewport, QPoint(150, 60));
        QTest::mouseMove(viewport, QPoint(250, 120));
        QVERIFY(!view->textCursor().hasSelection());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(250, 120));
        QVERIFY(!view->textCursor().hasSelection());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(!view->textCursor().hasSelection());
    }

    void nothingCanBeCopied()
    {
        QClipboard *clipboard = QApplication::clipboard();
        // The clipboard is seeded with a known text, so any copy that got through would replace
        // it.
        clipboard->setText(QStringLiteral("önceki"));
        view->selectAll();
        view->copy();
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("önceki"));
        // With no context menu, no Copy entry is offered by the mouse either.
        QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    }

    void textStillScrolls()
    {
        QScrollBar *bar = view->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(view.get(), Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        // Ctrl+End must move far down, past half of the scroll range.
        QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
        QVERIFY(bar->value() > bar->maximum() / 2);
        QVERIFY(view->isReadOnly());
        // The view is read-only, so typing must leave the text exactly as it was set.
        QTest::keyClicks(view.get(), QStringLiteral("xyz"));
        QCOMPARE(view->toPlainText(), LongText());
    }
};

QTEST_MAIN(ProtectedTextViewTest)
#include "tst_protectedtextview.moc"
