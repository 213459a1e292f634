/*
 * Turns `persons` and `records` rows into items, scores the entries and hands them to the record
 * tree. Entries take a fixed path: the person's old nodes go, each row is filled by FillEntry and
 * scored by ScoreRead into an owning vector, and Attach links and inserts them once reading has
 * ended. The two bulk loads keep their recordsets as members to reuse a prepared statement, and
 * close the cursor after each use. Row positions tie the Fill functions to the column lists in
 * RecordStatements.
 */
#include "records/RecordItemLoader.h"

#include "GeneralCalculateObj.h"
#include "entry/evaluation/EntryScorer.h"
#include "entry/evaluation/FacadeScoreCalculator.h"
#include "records/EntryItemData.h"
#include "records/EntryScores.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/PersonItemData.h"
#include "records/RecordsSchema.h"
#include "records/VxTreeListCtrl.h"
#include "shell/SharedRoutines.h"

#include <QHash>

#include <vector>

namespace {

const QString kPersonColumns = QString::fromLatin1(RecordStatements::kPersonColumns) + QStringLiteral(" from persons");
// Ends in "where ", so each query appends its own condition. It must stay above kPersonEntries,
// which is built from it during static initialisation, in order of definition.
const QString kEntryColumns = QString::fromLatin1(RecordStatements::kEntryColumnsWhere);
const QString kPersonEntries = kEntryColumns + QStringLiteral("personid = ?");

// Closes a kept cursor however its reading ends, so that it holds no read lock afterwards.
class CCloseOnExit
{
public:
    explicit CCloseOnExit(CHybridRecordset &rs) : m_rs(rs) {}
    ~CCloseOnExit() { m_rs.Close(); }
    CCloseOnExit(const CCloseOnExit &) = delete;
    CCloseOnExit &operator=(const CCloseOnExit &) = delete;

private:
    // Not owned: the recordset has to outlive this guard.
    CHybridRecordset &m_rs;
};

} // namespace

CRecordItemLoader::CRecordItemLoader(CHybridDatabase &database, CGeneralCalculateObj &calculator)
    : m_database(database), m_calculator(calculator)
{
}

CRecordItemLoader::~CRecordItemLoader() = default;

// Reads by position, so a column added to or moved in kPersonColumns or kAllPersons has to be
// matched here. Only stored columns are set; the links and the two load flags keep their defaults.
void CRecordItemLoader::FillPerson(CPersonItemData &person, const CHybridRecordset &rs)
{
    person.m_id = int(rs.GetLong(0));
    person.m_identifier = rs.GetString(1);
    person.m_firstName = rs.GetString(2);
    person.m_lastName = rs.GetString(3);
    person.m_birthday = rs.GetDate(4);
    person.m_gender = int(rs.GetLong(5));
    person.m_race = rs.GetString(6);
    person.m_gestationalAge = rs.GetDouble(7);
    person.m_fatherHeight = rs.GetDouble(8);
    person.m_motherHeight = rs.GetDouble(9);
}

void CRecordItemLoader::FillEntry(CEntryItemData &entry, const CHybridRecordset &rs)
{
    // Column 0 is the person's id, not the entry's: m_id ties the entry to its person, and
    // m_entryId numbers it among that person's entries. Both are needed to find the row again.
    entry.m_id = int(rs.GetLong(0));
    entry.m_entryId = int(rs.GetLong(1));
    entry.m_testDate = rs.GetDate(2);
    entry.m_updateDate = rs.GetDate(3);
    entry.m_age = rs.GetDouble(4);
    entry.m_height = rs.GetDouble(5);
    entry.m_weight = rs.GetDouble(6);
    entry.m_systolic = int(rs.GetLong(7));
    entry.m_diastolic = int(rs.GetLong(8));
    entry.m_headCircumference = rs.GetDouble(9);
    entry.m_triglycerides = rs.GetDouble(10);
    entry.m_hdl = rs.GetDouble(11);
    entry.m_glucose = rs.GetDouble(12);
    entry.m_totalCholesterol = rs.GetDouble(13);
    entry.m_waist = rs.GetDouble(14);
    entry.m_armCircumference = rs.GetDouble(15);
    entry.m_subscapular = rs.GetDouble(16);
    entry.m_triceps = rs.GetDouble(17);
    entry.m_status = int(rs.GetLong(18));
    entry.m_notes = rs.GetString(19);
    entry.m_smoker = int(rs.GetLong(20));
    entry.m_hypertension = int(rs.GetLong(21));
    entry.m_sectionMask = int(rs.GetLong(22));
    entry.m_labUnitMask = int(rs.GetLong(23));
}

int CRecordItemLoader::LoadPersons(CVxTreeListCtrl &tree)
{
    // The tree is emptied before the connection is checked, so without a database it ends up empty
    // and not with outdated persons.
    tree.DeleteAllNodes();
    if (!m_database.IsOpen())
        return 0;
    CHybridRecordset rs(&m_database);
    rs.Open(QString::fromLatin1(RecordStatements::kAllPersons));
    // The vector owns the persons while rows are still being read, so an exception from the cursor
    // frees them and nothing half-read reaches the tree.
    std::vector<std::unique_ptr<CPersonItemData>> persons;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto person = std::make_unique<CPersonItemData>();
        FillPerson(*person, rs);
        persons.push_back(std::move(person));
    }
    // All read: the tree takes them in one batch.
    QList<CItemData *> items;
    // With the space reserved, append does not have to allocate between a release and the
    // hand-over to the tree.
    items.reserve(qsizetype(persons.size()));
    for (auto &person : persons)
        items.append(person.release());
    tree.InsertTreeItems(items);
    return int(items.size());
}

CPersonItemData *CRecordItemLoader::LoadPerson(int personId)
{
    if (!m_database.IsOpen())
        return nullptr;
    CHybridRecordset rs(&m_database);
    rs.Open(kPersonColumns + QStringLiteral(" where personid = ?"), {personId});
    if (rs.IsEOF())
        return nullptr;
    auto *person = new CPersonItemData;
    FillPerson(*person, rs);
    return person;
}

void CRecordItemLoader::ComputeEntry(CEntryItemData &entry, const CPersonItemData &person, int standard)
{
    // Builds a calculator and scorer for a single entry. Loops over many entries call ScoreRead
    // directly, to share one scorer and one race code.
    CFacadeScoreCalculator calculator(m_calculator);
    CEntryScorer scorer(calculator);
    ScoreRead(scorer, entry, person, RaceCode(person.m_race), standard);
}

void CRecordItemLoader::ScoreRead(CEntryScorer &scorer, CEntryItemData &entry, const CPersonItemData &person,
                                  int raceCode, int standard)
{
    // The identity and gender are copied from the person on every scoring, so a gender changed on
    // the person reaches its entries with the next recompute.
    entry.m_id = person.m_id;
    entry.m_gender = person.m_gender;
    ScoreEntryItem(scorer, entry, person.m_gender, raceCode, standard);
}

void CRecordItemLoader::Attach(CVxTreeListCtrl &tree, QTreeWidgetItem *personNode, CPersonItemData &person,
                               std::vector<std::unique_ptr<CEntryItemData>> &entries)
{
    QList<CItemData *> items;
    items.reserve(qsizetype(entries.size()));
    for (auto &entry : entries) {
        // Linked while the vector still owns the entry, then released. Entries read with ages 400,
        // 100, 400 are linked as 100, the second 400, the first 400, while `items` keeps the
        // reading order for the tree to sort.
        AddEntrySortedByAge(&person, entry.get());
        items.append(entry.release());
    }
    entries.clear();
    tree.InsertTreeItems(items, personNode);
    // Cleared only at this point, after all rows were read and scored, so a read that throws
    // leaves both flags as they were.
    person.m_entriesNotLoaded = 0;
    person.m_scoresStale = 0;
}

int CRecordItemLoader::LoadEntries(CVxTreeListCtrl &tree, QTreeWidgetItem *personNode, int standard)
{
    auto *person = dynamic_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(personNode));
    // A node that holds no person, such as an entry's node, ends here with 0 before anything in
    // the tree is touched.
    if (!person || !m_database.IsOpen())
        return 0;
    tree.DeleteChildren(personNode);
    // AddEntrySortedByAge walks the list from this head, so it has to start empty or the new
    // entries would be linked among the replaced ones.
    person->m_next = nullptr;
    person->m_currentEntry = nullptr;

    // The record list reads one person after the other: the statement is prepared once (and
    // again only for another connection).
    if (!m_personEntries)
        m_personEntries = std::make_unique<CHybridRecordset>(&m_database);
    CHybridRecordset &rs = *m_personEntries;
    // Set up before the query runs, so the cursor is also closed when Requery, Open or a later row
    // throws.
    const CCloseOnExit closeAfter(rs);
    // Requery only binds the new person id to the statement already prepared. When it returns
    // false, Open is given the full text.
    if (!rs.Requery({person->m_id}))
        rs.Open(kPersonEntries, {person->m_id});
    CFacadeScoreCalculator calculator(m_calculator);
    CEntryScorer scorer(calculator);
    const int raceCode = RaceCode(person->m_race);
    // Read and scored first; the person's list and the tree take them once all are there.
    std::vector<std::unique_ptr<CEntryItemData>> entries;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto entry = std::make_unique<CEntryItemData>();
        FillEntry(*entry, rs);
        ScoreRead(scorer, *entry, *person, raceCode, standard);
        entries.push_back(std::move(entry));
    }
    const int count = int(entries.size());
    Attach(tree, personNode, *person, entries);
    return count;
}

int CRecordItemLoader::LoadAllEntries(CVxTreeListCtrl &tree, int standard)
{
    if (!m_database.IsOpen())
        return 0;
    struct Group
    {
        QTreeWidgetItem *node;
        CPersonItemData *person;
        int raceCode;
        std::vector<std::unique_ptr<CEntryItemData>> entries;
    };
    std::vector<Group> groups;
    // Maps a person id to an index into `groups`, not to a pointer, because the vector may move
    // its elements while it grows. Nodes for persons 3 and 7 give 3 -> 0 and 7 -> 1; a row of
    // person 7 then goes to groups[1], and a row of person 5 is skipped.
    QHash<int, std::size_t> groupOf;
    const CUpdatesSuspended suspended(tree);
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree.topLevelItem(i);
        auto *person = dynamic_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(node));
        if (!person)
            continue;
        tree.DeleteChildren(node);
        groupOf.insert(person->m_id, groups.size());
        groups.push_back({node, person, RaceCode(person->m_race), {}});
    }

    // One statement for every entry, kept prepared from one load to the next.
    if (!m_allEntries)
        m_allEntries = std::make_unique<CHybridRecordset>(&m_database);
    CHybridRecordset &rs = *m_allEntries;
    const CCloseOnExit closeAfter(rs);
    // Bound to 0, the condition takes in every person id from 0 up and still leaves a parameter
    // for Requery to bind.
    if (!rs.Requery({0}))
        rs.Open(kEntryColumns + QStringLiteral("personid >= ?"), {0});
    CFacadeScoreCalculator calculator(m_calculator);
    CEntryScorer scorer(calculator);
    int count = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        // The query has no order, so rows of different persons may come mixed and each one is
        // looked up. Rows whose person has no node in the tree are neither kept nor counted.
        const auto found = groupOf.constFind(int(rs.GetLong(0)));
        if (found == groupOf.cend())
            continue;
        Group &group = groups[*found];
        auto entry = std::make_unique<CEntryItemData>();
        FillEntry(*entry, rs);
        ScoreRead(scorer, *entry, *group.person, group.raceCode, standard);
        group.entries.push_back(std::move(entry));
        ++count;
    }
    // Persons without a single row go through Attach too, so their flags are cleared and they
    // count as loaded.
    for (Group &group : groups)
        Attach(tree, group.node, *group.person, group.entries);
    return count;
}

CEntryItemData *CRecordItemLoader::LoadEntry(const CPersonItemData &person, int entryId, int standard)
{
    if (!m_database.IsOpen())
        return nullptr;
    CHybridRecordset rs(&m_database);
    // An entry id is unique only within its person, so both ids are bound.
    rs.Open(kEntryColumns + QStringLiteral("personid = ? and entryid = ?"), {person.m_id, entryId});
    if (rs.IsEOF())
        return nullptr;
    auto *entry = new CEntryItemData;
    FillEntry(*entry, rs);
    ComputeEntry(*entry, person, standard);
    return entry;
}

int CRecordItemLoader::LoadChartComments(CEntryItemData &entry)
{
    // Read once: an entry that holds comments already keeps them.
    if (!m_database.IsOpen() || entry.GetChartCommentCount() > 0)
        return entry.GetChartCommentCount();
    CHybridRecordset rs(&m_database);
    rs.Open(QStringLiteral("select chart_id, comment from chart_data where personid = ? and entry_id = ?"),
            {entry.m_id, entry.m_entryId});
    // Stops at the entry's capacity even if more rows are stored. An entry without stored comments
    // still counts 0 afterwards, so it is queried again on the next call.
    for (; !rs.IsEOF() && entry.GetChartCommentCount() < CEntryItemData::MaxChartComments; rs.MoveNext()) {
        // A local of the loop: the pointer passed on is valid for this one call only.
        const _TAGChartComment comment{int(rs.GetLong(0)), rs.GetString(1)};
        entry.AddChartComment(&comment);
    }
    return entry.GetChartCommentCount();
}

void CRecordItemLoader::RecomputeScores(CPersonItemData &person, int standard)
{
    CFacadeScoreCalculator calculator(m_calculator);
    CEntryScorer scorer(calculator);
    const int raceCode = RaceCode(person.m_race);
    // Works on the linked entries alone, without the database. For a person whose entries are not
    // read yet the list is empty, and m_entriesNotLoaded stays set; those entries are scored when
    // they are loaded.
    for (CItemData *item = person.m_next; item; item = item->m_next) {
        if (auto *entry = dynamic_cast<CEntryItemData *>(item))
            ScoreRead(scorer, *entry, person, raceCode, standard);
    }
    person.m_scoresStale = 0;
}
