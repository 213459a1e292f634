// The record tree: column texts, icons, sorting by every column, selection messages, keys.
#include "records/EntryItemData.h"
#include "records/PersonItemData.h"
#include "records/VxHeaderCtrl.h"
#include "records/VxTLFrame.h"
#include "records/VxTreeListCtrl.h"
#include "shell/ProgramMessages.h"

#include <QDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Makes a person item on the heap for a tree to show. The tests hand it to the tree and do not
// delete it themselves. Gender 1 selects the male icon.
CPersonItemData *Person(int id, const QString &first, const QString &last, int gender = 1)
{
    auto *person = new CPersonItemData;
    person->m_id = id;
    person->m_firstName = first;
    person->m_lastName = last;
    person->m_gender = gender;
    return person;
}

// Age is in days, weight in kilograms and height in centimetres, whatever units the tree displays.
// A negative value stands for a missing measure.
CEntryItemData *Entry(int entryId, double age, double weight, double height, int gender = 1)
{
    auto *entry = new CEntryItemData;
    entry->m_entryId = entryId;
    entry->m_age = age;
    entry->m_weight = weight;
    entry->m_height = height;
    entry->m_gender = gender;
    return entry;
}

// The column numbers have to match the tree's own constants such as ColAge, because sorting and
// cell texts go by number. The last argument is the width in pixels, 730 in total here.
void AddRecordColumns(CVxTreeListCtrl &tree)
{
    tree.AddColumn(0, QStringLiteral("Name/Status"), 0, 200);
    tree.AddColumn(1, QStringLiteral("Indicator(Percentiles or BMI)"), 0, 200);
    tree.AddColumn(2, QStringLiteral("Cut-off point"), 1, 70);
    tree.AddColumn(3, QStringLiteral("Age (Years)"), 1, 80);
    tree.AddColumn(4, QStringLiteral("Weight"), 1, 60);
    tree.AddColumn(5, QStringLiteral("Height"), 1, 60);
    tree.AddColumn(6, QStringLiteral("BMI"), 1, 60);
}

// Gives the entry ids from top to bottom, which is how the tests state an expected order. The cast
// holds only for a node whose children carry entries, so it must not be used on a parent of
// persons.
QList<int> ChildIds(const QTreeWidgetItem *node)
{
    QList<int> ids;
    for (int i = 0; i < node->childCount(); ++i)
        ids.append(static_cast<CEntryItemData *>(CVxTreeListCtrl::ItemOf(node->child(i)))->m_entryId);
    return ids;
}

// Receives the tree's selection messages as the record list would.
class CMessageReceiver : public QWidget
{
public:
    bool event(QEvent *event) override
    {
        // MessageOf is asked first because the cast below is valid only for a program message
        // event. Other events go on to QWidget, without which the widget could not be shown or
        // laid out.
        if (CProgramMessageEvent::MessageOf(event) == UWM_TREESELCHANGED) {
            auto *message = static_cast<CProgramMessageEvent *>(event);
            nodes.append(CVxTLFrame::NodeOfMessage(message->WParam()));
            items.append(CVxTLFrame::ItemOfMessage(message->LParam()));
            return true;
        }
        return QWidget::event(event);
    }
    // Nodes and items grow together, one of each per message. The pointers are compared and not
    // followed, so they may outlive what they point to.
    QList<QTreeWidgetItem *> nodes;
    QList<CItemData *> items;
};

} // namespace

// Each test builds its own tree, so there is no init or cleanup. Tests that click, send keys or
// measure the viewport show the window and wait for it first, since positions and focus are not
// settled before that.
class TestTreeList : public QObject
{
    Q_OBJECT
private slots:
    void cellTexts_data();
    void cellTexts();
    void iconsFollowKindAndGender();
    void sortByEveryColumn_data();
    void sortByEveryColumn();
    void otherColumnsDoNotSort();
    void sortIsStableAndKeepsSelection();
    void loadedEntriesAppearInAscendingAge();
    void batchInsertIsInsertThenSort_data();
    void batchInsertIsInsertThenSort();
    void ellipsis();
    void selectionIsReportedToParent();
    void deletingNodesReportsNothingAndUnlinks();
    void enterAndEscapeStayInTree();
    void horizontalScrollRange();
};

// The texts are listed in column order. Unit 0 shows kilograms and centimetres, unit 1 pounds and
// inches.
void TestTreeList::cellTexts_data()
{
    QTest::addColumn<bool>("person");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("age");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("person with names") << true << "Ann" << "O'Neil" << "" << 0.0 << 0.0 << 0.0 << 0
                                       << QStringList{"Ann O'Neil", "", "", "", "", "", ""};
    // Without a first or last name the id stands in, 42 being the id that cellTexts gives the
    // person.
    QTest::newRow("person without names shows id") << true << "" << "" << "" << 0.0 << 0.0 << 0.0 << 0
                                                   << QStringList{"42", "", "", "", "", "", ""};
    QTest::newRow("non-Latin names") << true << QString::fromUtf8("Łucja") << QString::fromUtf8("山田") << ""
                                     << 0.0 << 0.0 << 0.0 << 0
                                     << QStringList{QString::fromUtf8("Łucja 山田"), "", "", "", "", "", ""};
    // 730.5 days / 365.25 = 2.00 years, and 12 kg / (0.86 m * 0.86 m) = 16.22.
    QTest::newRow("entry without status is Normal, metric")
        << false << "" << "" << "" << 730.5 << 12.0 << 86.0 << 0
        << QStringList{"Normal", "ind", "cut", "2.00", "12.00", "86.00", "16.22"};
    // 10 kg shows as 22.05 pounds and 127 cm / 2.54 as 50.00 inches. The BMI still comes from the
    // metric values: 10 / (1.27 * 1.27) = 6.20.
    QTest::newRow("entry with status, pounds and inches")
        << false << "" << "" << "Obese (Class 1)" << 3652.5 << 10.0 << 127.0 << 1
        << QStringList{"Obese (Class 1)", "ind", "cut", "10.00", "22.05", "50.00", "6.20"};
    // A measure of -1 leaves its cell empty, while a height of 0 is printed as 0.00. No BMI can be
    // worked out from these, so that cell is empty too.
    QTest::newRow("entry with missing measures")
        << false << "" << "" << "" << -1.0 << -1.0 << 0.0 << 0
        << QStringList{"Normal", "ind", "cut", "", "", "0.00", ""};
}

void TestTreeList::cellTexts()
{
    QFETCH(bool, person);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, status);
    QFETCH(double, age);
    QFETCH(double, weight);
    QFETCH(double, height);
    QFETCH(int, unit);
    QFETCH(QStringList, texts);

    CVxTreeListCtrl tree;
    AddRecordColumns(tree);
    tree.SetWeightUnit(unit);
    tree.SetLengthUnit(unit);
    QTreeWidgetItem *node;
    if (person) {
        // The first name alone is passed as the node's name, yet the cell has to read first and
        // last name. The text thus comes from the item and not from this argument.
        node = tree.InsertTreeItem(first, Person(42, first, last));
    } else {
        QTreeWidgetItem *parent = tree.InsertTreeItem(QStringLiteral("p"), Person(1, "p", "q"));
        CEntryItemData *entry = Entry(0, age, weight, height);
        entry->m_statusText = status;
        entry->m_indicatorText = QStringLiteral("ind");
        entry->m_cutoffText = QStringLiteral("cut");
        node = tree.InsertTreeItem(QStringLiteral("p"), entry, parent);
    }
    for (int column = 0; column < 7; ++column) {
        // The text worked out on request and the text the node itself reports have to agree in all
        // seven columns.
        QCOMPARE(tree.GetCellText(node, column), texts[column]);
        QCOMPARE(node->text(column), texts[column]);
    }
    QCOMPARE(tree.GetCellText(nullptr, 0), QString());
}

// The place in the image list depends on kind and gender: 0 male person, 1 other person, 2 male
// entry, 3 other entry. The last entry has gender 3 to show that values besides 0 and 1 fall to
// the other icon.
void TestTreeList::iconsFollowKindAndGender()
{
    CVxTreeListCtrl tree;
    AddRecordColumns(tree);
    QList<QIcon> icons;
    for (int i = 0; i < 4; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor(i * 60, 0, 0));
        icons.append(QIcon(pixmap));
    }
    tree.SetImageList(icons);
    QTreeWidgetItem *male = tree.InsertTreeItem("m", Person(1, "m", "", 1));
    QTreeWidgetItem *female = tree.InsertTreeItem("f", Person(2, "f", "", 0));
    QTreeWidgetItem *maleEntry = tree.InsertTreeItem("m", Entry(0, 1, 1, 1, 1), male);
    QTreeWidgetItem *otherEntry = tree.InsertTreeItem("f", Entry(0, 1, 1, 1, 3), female);
    const QList<QTreeWidgetItem *> nodes{male, female, maleEntry, otherEntry};
    // Copies of a QIcon share their cache key, so equal keys mean that the node has that very icon
    // from the list.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(nodes[i]->icon(0).cacheKey(), icons[i].cacheKey());
    QCOMPARE(tree.GetNodeCount(), 4);
}

// Each list gives the entry ids from top to bottom after the first click on the column, which
// sorts downwards.
void TestTreeList::sortByEveryColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("descending");
    // Entries: 0 (age 400, 12 kg, 80 cm), 1 (100, 8, 70), 2 (900, 14, 95), 3 (600, 15, 85).
    // BMI: 18.75, 16.33, 15.51, 20.76.
    QTest::newRow("age") << 3 << QList<int>{2, 3, 0, 1};
    QTest::newRow("weight") << 4 << QList<int>{3, 2, 0, 1};
    QTest::newRow("height") << 5 << QList<int>{2, 3, 0, 1};
    // Entry 2 is the second heaviest but also the tallest, so it comes last by BMI. Sorting by
    // weight instead would give 3, 2, 0, 1.
    QTest::newRow("BMI") << 6 << QList<int>{3, 0, 1, 2};
}

// The first click on a column sorts descending and further clicks turn the order around. Two
// persons get the same entries because a sort has to reach the children of every person, not just
// one.
void TestTreeList::sortByEveryColumn()
{
    QFETCH(int, column);
    QFETCH(QList<int>, descending);

    CVxTreeListCtrl tree;
    AddRecordColumns(tree);
    QTreeWidgetItem *person = tree.InsertTreeItem("a", Person(1, "a", "b"));
    QTreeWidgetItem *other = tree.InsertTreeItem("c", Person(2, "c", "d", 0));
    const double rows[4][3] = {{400, 12, 80}, {100, 8, 70}, {900, 14, 95}, {600, 15, 85}};
    for (int i = 0; i < 4; ++i) {
        tree.InsertTreeItem("a", Entry(i, rows[i][0], rows[i][1], rows[i][2]), person);
        tree.InsertTreeItem("c", Entry(i, rows[i][0], rows[i][1], rows[i][2], 0), other);
    }
    // Reversing the list is enough because no two rows share a value in a sorted column. With
    // equal values a stable sort would not give the mirror image.
    QList<int> ascending(descending.rbegin(), descending.rend());

    // A click on the header itself, as the user does it.
    tree.resize(800, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    CVxHeaderCtrl *header = tree.GetHeaderCtrl();
    // The middle of the section keeps the click away from its edges, where a header starts
    // resizing. For column 3 that is 200 + 200 + 70 = 470 plus 80 / 2, so x = 510, inside the 800
    // px window.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(tree.GetSortColumn(), column);
    // The sort state is 0 for descending, 1 for ascending and -1 for a column that is not the
    // sorted one.
    QCOMPARE(header->GetSortState(column), 0);
    QCOMPARE(header->sortIndicatorSection(), column);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(ChildIds(person), descending);
    QCOMPARE(ChildIds(other), descending);
    for (int c = 0; c < 7; ++c) {
        if (c != column)
            QCOMPARE(header->GetSortState(c), -1);
    }

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(header->GetSortState(column), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(ChildIds(person), ascending);
    QCOMPARE(ChildIds(other), ascending);

    // The third change calls the handler directly and has to behave like another click, back to
    // descending.
    tree.OnHeaderClicked(column);
    QCOMPARE(ChildIds(person), descending);
}

// Clicks on the name, indicator and cut-off columns leave both the rows and the sort column alone.
// InsertTreeItem does not sort either, so the entries stay as inserted, although ascending age
// would put entry 1 first.
void TestTreeList::otherColumnsDoNotSort()
{
    CVxTreeListCtrl tree;
    AddRecordColumns(tree);
    QTreeWidgetItem *person = tree.InsertTreeItem("a", Person(1, "a", "b"));
    tree.InsertTreeItem("a", Entry(0, 300, 1, 1), person);
    tree.InsertTreeItem("a", Entry(1, 100, 1, 1), person);
    QCOMPARE(tree.GetHeaderCtrl()->GetSortState(0), 0); // the first column added
    for (int column : {0, 1, 2}) {
        tree.OnHeaderClicked(column);
        QCOMPARE(ChildIds(person), (QList<int>{0, 1}));
        QCOMPARE(tree.GetSortColumn(), int(CVxTreeListCtrl::ColAge));
    }
}

void TestTreeList::sortIsStableAndKeepsSelection()
{
    // Many equal keys: a comparator that is not a strict weak ordering breaks here.
    CVxTreeListCtrl tree;
    AddRecordColumns(tree);
    QTreeWidgetItem *person = tree.InsertTreeItem("a", Person(1, "a", "b"));
    QList<int> expectedDescending;
    // Ages repeat as 0, 100, 200, every second weight is missing and all heights are equal, so
    // each of these columns has long runs of ties.
    for (int i = 0; i < 40; ++i)
        tree.InsertTreeItem("a", Entry(i, (i % 3) * 100, i % 2 ? 10 : -1, 50), person);
    // Builds the expected order by hand: the ids with age 200 first (2, 5, 8 and so on), then 100,
    // then 0, with rising ids inside each group as inserted.
    for (int key : {2, 1, 0})
        for (int i = 0; i < 40; ++i)
            if (i % 3 == key)
                expectedDescending.append(i);
    // Made current before the spy exists, so this selection is not counted.
    tree.setCurrentItem(person->child(7));
    QSignalSpy spy(&tree, &CVxTreeListCtrl::NodeSelected);
    tree.OnHeaderClicked(CVxTreeListCtrl::ColAge);
    QCOMPARE(ChildIds(person), expectedDescending);
    // The sort moves entry 7 from row 7 to row 15, behind 13 entries of age 200 and entries 1 and
    // 4. The selection has to go with the entry, and since the user selected nothing new, no
    // signal may be sent.
    QCOMPARE(static_cast<CEntryItemData *>(CVxTreeListCtrl::ItemOf(tree.currentItem()))->m_entryId, 7);
    QCOMPARE(spy.count(), 0);

    // Height is the same for all: the order stays as it is.
    tree.OnHeaderClicked(CVxTreeListCtrl::ColHeight);
    QCOMPARE(ChildIds(person), expectedDescending);
}

// Without a header click the sort is by age, ascending: 20, 300, 500 gives the ids 1, 2, 0. The
// sort happens in SortChildren, which a caller has to run after adding entries singly.
void TestTreeList::loadedEntriesAppearInAscendingAge()
{
    CVxTreeListCtrl tree;
    AddRecordColumns(tree);
    QTreeWidgetItem *person = tree.InsertTreeItem("a", Person(1, "a", "b"));
    tree.InsertTreeItem("a", Entry(0, 500, 1, 1), person);
    tree.InsertTreeItem("a", Entry(1, 20, 1, 1), person);
    tree.InsertTreeItem("a", Entry(2, 300, 1, 1), person);
    tree.SortChildren(person);
    QCOMPARE(ChildIds(person), (QList<int>{1, 2, 0}));
}

// One click leaves the column descending and two leave it ascending. The last row also has a child
// in place beforehand, so that new entries must be merged with old ones.
void TestTreeList::batchInsertIsInsertThenSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks"); // header clicks before the insert: 0 the default sort
    QTest::addColumn<bool>("hadChildren");
    QTest::newRow("default") << int(CVxTreeListCtrl::ColAge) << 0 << false;
    QTest::newRow("ageDescending") << int(CVxTreeListCtrl::ColAge) << 1 << false;
    QTest::newRow("weightAscending") << int(CVxTreeListCtrl::ColWeight) << 2 << false;
    QTest::newRow("bmiDescending") << int(CVxTreeListCtrl::ColBmi) << 1 << false;
    QTest::newRow("toExistingChildren") << int(CVxTreeListCtrl::ColHeight) << 1 << true;
}

// Fills one tree entry by entry with a sort at the end and the other with a single InsertTreeItems
// call. Both have to show the same order, ties included, so callers may use either way.
void TestTreeList::batchInsertIsInsertThenSort()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(bool, hadChildren);
    // Many equal keys, so that the order among equals shows too.
    auto entries = [] {
        // Each call makes new items, so the two trees do not share any.
        QList<CItemData *> list;
        for (int i = 0; i < 24; ++i)
            list.append(Entry(i, (i % 4) * 100, i % 3 ? 10 + i % 2 : -1, 50 + i % 5));
        return list;
    };
    CVxTreeListCtrl one, batch;
    QTreeWidgetItem *onePerson = nullptr;
    QTreeWidgetItem *batchPerson = nullptr;
    // Both trees get identical columns, clicks and first nodes, so a difference at the end can
    // come only from the way of inserting.
    for (CVxTreeListCtrl *tree : {&one, &batch}) {
        AddRecordColumns(*tree);
        for (int i = 0; i < clicks; ++i)
            tree->OnHeaderClicked(column);
        QTreeWidgetItem *person = tree->InsertTreeItem("a", Person(1, "a", "b"));
        // Height 52 equals that of the new entries 2, 7, 12, 17 and 22, so the place of an old
        // child among equal new ones is tested as well.
        if (hadChildren)
            tree->InsertTreeItem("a", Entry(99, 250, 12, 52), person);
        (tree == &one ? onePerson : batchPerson) = person;
    }
    for (CItemData *entry : entries())
        one.InsertTreeItem("a", entry, onePerson);
    one.SortChildren(onePerson);
    batch.InsertTreeItems(entries(), batchPerson);

    QCOMPARE(ChildIds(batchPerson), ChildIds(onePerson));
    QCOMPARE(batch.GetNodeCount(), one.GetNodeCount());
    QCOMPARE(batch.GetCellText(batchPerson->child(0), CVxTreeListCtrl::ColAge),
             one.GetCellText(onePerson->child(0), CVxTreeListCtrl::ColAge));
    // Repainting must be on again after the batch, or the tree would stop showing changes.
    QVERIFY(batch.updatesEnabled());

    // At the top level the persons stay in the order given.
    batch.InsertTreeItems({Person(7, "g", "h"), Person(3, "e", "f"), Person(5, "c", "d")});
    // The person inserted earlier and the three new ones make four. Ids 7, 3, 5 are in order
    // neither by id nor by name, so a sort at this level would be noticed.
    QCOMPARE(batch.topLevelItemCount(), 4);
    QCOMPARE(CVxTreeListCtrl::ItemOf(batch.topLevelItem(1))->m_id, 7);
    QCOMPARE(CVxTreeListCtrl::ItemOf(batch.topLevelItem(3))->m_id, 5);
    QCOMPARE(batch.GetCellText(batch.topLevelItem(2), CVxTreeListCtrl::ColName),
             one.GetCellText(one.InsertTreeItem("e", Person(3, "e", "f")), CVxTreeListCtrl::ColName));
}

// Expected texts are worked out with the same metrics that FitText receives, so they do not depend
// on the exact glyph widths of the font in use.
void TestTreeList::ellipsis()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Obese (Class 1)");
    // A 60-px column gives a band of 56 px; the text is cut to what fits in 48 px, less one.
    QString fits = text;
    while (metrics.horizontalAdvance(fits) > 48)
        fits.chop(1);
    fits.chop(1);
    // Makes sure that the text is too wide to begin with, as otherwise the cut would not be
    // tested.
    QVERIFY(metrics.horizontalAdvance(text) > 48);
    QCOMPARE(CVxTreeListCtrl::FitText(text, metrics, 56), fits + QStringLiteral("..."));
    // A text that fits stays whole, also exactly at the edge.
    QCOMPARE(CVxTreeListCtrl::FitText(text, metrics, 400), text);
    // The margin is 8 px, as in 56 - 8 = 48, so a band of text width plus 8 is the narrowest that
    // keeps the whole text.
    QCOMPARE(CVxTreeListCtrl::FitText(text, metrics, metrics.horizontalAdvance(text) + 8), text);
    // A band narrower than the margin leaves no room for a character, and the dots alone remain.
    QCOMPARE(CVxTreeListCtrl::FitText(text, metrics, 4), QStringLiteral("..."));
}

// The frame passes each selection on as a message holding the node and its item. It goes to the
// parent widget until another target is named.
void TestTreeList::selectionIsReportedToParent()
{
    CMessageReceiver parent;
    auto *frame = new CVxTLFrame(&parent);
    CVxTreeListCtrl *tree = frame->GetTreeCtrl();
    AddRecordColumns(*tree);
    auto *personItem = Person(5, "a", "b");
    QTreeWidgetItem *person = tree->InsertTreeItem("a", personItem);
    auto *entryItem = Entry(0, 10, 1, 1);
    QTreeWidgetItem *entry = tree->InsertTreeItem("a", entryItem, person);
    parent.resize(600, 400);
    frame->resize(600, 400);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    tree->setCurrentItem(person);
    // The entry needs an expanded parent, because a hidden row has no rectangle to click in.
    tree->expandAll();
    // A left press anywhere in the row selects it.
    const QRect row = tree->visualItemRect(entry);
    // The first two columns take 400 px, so 450 px to the right of the row's start is well past
    // the name.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 450, row.center().y()));
    QCOMPARE(parent.nodes, (QList<QTreeWidgetItem *>{person, entry}));
    QCOMPARE(parent.items, (QList<CItemData *>{personItem, entryItem}));

    // Another receiver takes the messages once named.
    CMessageReceiver target;
    frame->SetMessageTarget(&target);
    // The entry is current at this point, so selecting the person is a real change and gives one
    // message. The parent's count stays at 2.
    tree->setCurrentItem(person);
    QCOMPARE(target.nodes, (QList<QTreeWidgetItem *>{person}));
    QCOMPARE(parent.nodes.size(), 2);
}

// The items also form a chain through m_next, from the person to its first entry and on to the
// next. Deleting nodes has to mend that chain, or it would lead to items that are gone.
void TestTreeList::deletingNodesReportsNothingAndUnlinks()
{
    CMessageReceiver parent;
    auto *frame = new CVxTLFrame(&parent);
    CVxTreeListCtrl *tree = frame->GetTreeCtrl();
    AddRecordColumns(*tree);
    auto *personItem = Person(5, "a", "b");
    QTreeWidgetItem *person = tree->InsertTreeItem("a", personItem);
    auto *first = Entry(0, 10, 1, 1);
    auto *second = Entry(1, 20, 1, 1);
    // The chain is set up by hand in the same order as the nodes.
    personItem->m_next = first;
    first->m_next = second;
    tree->InsertTreeItem("a", first, person);
    QTreeWidgetItem *secondNode = tree->InsertTreeItem("a", second, person);
    tree->setCurrentItem(secondNode);
    parent.nodes.clear();

    tree->DeleteNode(secondNode);
    // The deleted entry was the last in the chain, so the one before it now ends it.
    QCOMPARE(first->m_next, nullptr);
    tree->setCurrentItem(person->child(0));
    // Selecting the first entry was itself reported, so the list is emptied again before the
    // deletions checked below.
    parent.nodes.clear();
    // The person points to an entry that is about to go, so DeleteChildren has to reset this
    // pointer along with m_next.
    personItem->m_currentEntry = first;
    tree->DeleteChildren(person);
    QCOMPARE(person->childCount(), 0);
    QCOMPARE(personItem->m_next, nullptr);
    QCOMPARE(personItem->m_currentEntry, nullptr);
    QVERIFY(parent.nodes.isEmpty());
    // The count still holds the three nodes inserted, as removing single nodes or children does
    // not lower it. DeleteAllNodes sets it back to 0.
    QCOMPARE(tree->GetNodeCount(), 3);
    tree->DeleteAllNodes();
    QCOMPARE(tree->GetNodeCount(), 0);
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(parent.nodes.isEmpty());
}

// A key that a widget does not accept goes on to its parent, and an Escape that reaches a QDialog
// closes it. The tree has to keep these keys to itself so that the dialog around it stays open.
void TestTreeList::enterAndEscapeStayInTree()
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *frame = new CVxTLFrame(&dialog);
    layout->addWidget(frame);
    AddRecordColumns(*frame->GetTreeCtrl());
    frame->GetTreeCtrl()->InsertTreeItem("a", Person(1, "a", "b"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    frame->GetTreeCtrl()->setFocus();
    // Return is the main key and Enter the one on the keypad. Qt reports them as different keys,
    // so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(frame->GetTreeCtrl(), key);
        QVERIFY(dialog.isVisible());
        // A rejected dialog has the result 0 as well, so it is the visibility check above that
        // notices a closing by Escape.
        QCOMPARE(dialog.result(), 0);
    }
}

void TestTreeList::horizontalScrollRange()
{
    CVxTreeListCtrl tree;
    for (int i = 0; i < 7; ++i)
        tree.AddColumn(i, QStringLiteral("c%1").arg(i), 0, 100);
    QCOMPARE(tree.GetTotalWidth(), 700);
    tree.InsertTreeItem("a", Person(1, "a", "b"));
    tree.show();
    // The width beyond the viewport, such as the frame, is added so that the viewport itself
    // becomes 500 px wide.
    tree.resize(500 + tree.width() - tree.viewport()->width(), 300);
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // The resize may take effect a little later, so this waits for it. The scroll range is right
    // only once the width is.
    QTRY_COMPARE(tree.viewport()->width(), 500);
    // Seven columns of 100 px are 700 px, and 700 - 500 = 200 px stay out of view.
    QCOMPARE(tree.horizontalScrollBar()->maximum(), 200);
    QCOMPARE(tree.horizontalScrollBar()->singleStep(), 6);
}

// Creates the application object before the tests run, as no widget can exist without it.
QTEST_MAIN(TestTreeList)
#include "tst_tree_list.moc"
