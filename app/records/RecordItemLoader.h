#pragma once
// Reads persons and their measurement entries from the records database into items and
// record-tree nodes, computing every entry's scores and nutrition texts on the way. The
// database and the calculator facade are the application's, handed in. A failing
// statement throws CDBException to the caller (wrap the operation in CatchDatabaseErrors).

#include <QString>

#include <memory>
#include <vector>

class CEntryItemData;
class CEntryScorer;
class CGeneralCalculateObj;
class CHybridDatabase;
class CHybridRecordset;
class CPersonItemData;
class CVxTreeListCtrl;
class QTreeWidgetItem;

class CRecordItemLoader
{
public:
    CRecordItemLoader(CHybridDatabase &database, CGeneralCalculateObj &calculator);
    ~CRecordItemLoader();
    CRecordItemLoader(const CRecordItemLoader &) = delete;
    CRecordItemLoader &operator=(const CRecordItemLoader &) = delete;

    // Empties the tree and adds one person node per `persons` row, in person id order, with
    // the entries still to be read. Returns the number of persons (0 without a connection).
    int LoadPersons(CVxTreeListCtrl &tree);
    // One person by id, or null when there is none (or no connection). The caller owns it.
    CPersonItemData *LoadPerson(int personId);

    // Replaces the entry nodes of a person node by the person's stored entries: each is
    // filled, scored under `standard` and linked in age order, and the nodes are sorted by
    // the tree's current sort. Clears the person's entries-not-loaded and scores-stale flags.
    // Returns the number of entries.
    int LoadEntries(CVxTreeListCtrl &tree, QTreeWidgetItem *personNode, int standard);
    // LoadEntries for every person node of the tree, with one query for all entries.
    // Returns the number of entries.
    int LoadAllEntries(CVxTreeListCtrl &tree, int standard);
    // One stored entry of `person`, scored and with its nutrition texts, or null. The caller
    // owns it (links and inserts it).
    CEntryItemData *LoadEntry(const CPersonItemData &person, int entryId, int standard);
    // Adds the entry's stored chart comments (at most seven) unless it holds some already;
    // returns how many it holds.
    int LoadChartComments(CEntryItemData &entry);

    // Scores and nutrition texts of one entry under `standard` (the CDC variant for 1), for
    // the gender and race of its person.
    void ComputeEntry(CEntryItemData &entry, const CPersonItemData &person, int standard);
    // ComputeEntry for every entry of the person's list; clears the scores-stale flag.
    void RecomputeScores(CPersonItemData &person, int standard);

    // The columns of the persons query and of the entries query, in their order.
    static void FillPerson(CPersonItemData &person, const CHybridRecordset &rs);
    static void FillEntry(CEntryItemData &entry, const CHybridRecordset &rs);

private:
    // ComputeEntry with the person's race code read once and one scorer for many entries.
    static void ScoreRead(CEntryScorer &scorer, CEntryItemData &entry, const CPersonItemData &person, int raceCode,
                          int standard);
    // Links the read entries into the person's list in age order and gives them to the tree in
    // one batch under the person's node; clears the person's entries-not-loaded and
    // scores-stale flags.
    static void Attach(CVxTreeListCtrl &tree, QTreeWidgetItem *personNode, CPersonItemData &person,
                       std::vector<std::unique_ptr<CEntryItemData>> &entries);

    CHybridDatabase &m_database;
    CGeneralCalculateObj &m_calculator;
    // The entries queries of LoadEntries and LoadAllEntries, kept prepared from one person
    // (or load) to the next.
    std::unique_ptr<CHybridRecordset> m_personEntries;
    std::unique_ptr<CHybridRecordset> m_allEntries;
};
