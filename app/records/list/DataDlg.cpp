/*
 * Runs the record view: a tree of persons and entries, nine chart panes of which at most one
 * shows, a contact list and a filter list that can stand in for the tree. A selection in the tree
 * arrives as UWM_TREESELCHANGED; OnTreeSelChanged then loads what is missing, passes the entry to
 * the parent widget and refreshes the current pane if the parent agrees. The tab and m_standard
 * together decide which pane that is. Create has to succeed before the controls can be used, and
 * m_initialised records that it did. Items belong to the tree, so whoever holds pointers to them
 * is told through ItemsFreeing before they go.
 */
#include "records/list/DataDlg.h"

#include "GeneralCalculateObj.h"
#include "records/EntryItemData.h"
#include "records/FilterDataListCtrl.h"
#include "records/HybridDatabase.h"
#include "records/HybridRecordset.h"
#include "records/PersonItemData.h"
#include "records/RecordItemLoader.h"
#include "records/RecordsSchema.h"
#include "records/VxTLFrame.h"
#include "records/VxTreeListCtrl.h"
#include "shell/KpTaskbar.h"
#include "shell/MessageSink.h"
#include "shell/ProgramMessages.h"
#include "shell/SettingsStore.h"
#include "shell/ZovTableListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

namespace {
// The order is that of the columns FillContactList reads, one per row. The last ten are defaults
// which the database may rename.
const char *const kContactLabels[] = {"Address", "City", "State", "Zip Code", "Country", "E-mail", "Phone",
                                      "Field 1", "Field 2", "Field 3", "Field 4", "Field 5", "Field 6",
                                      "Field 7", "Field 8", "Field 9", "Field 10"};
// Must equal the number of labels above, 7 fixed ones and 10 free fields, since loops index the
// array with it.
constexpr int kContactRows = 17;
} // namespace

// The database, calculator and sink are used by reference for as long as this object lives, so
// they have to outlive it.
CDataDlg::CDataDlg(CHybridDatabase &database, CGeneralCalculateObj &calculator, CMessageSink &sink)
    : m_database(database), m_calculator(calculator), m_sink(sink),
      m_loader(std::make_unique<CRecordItemLoader>(database, calculator))
{
    hide();
}

CDataDlg::~CDataDlg()
{
    // SaveSettings reads the combo box, the check box and the filter list, which all exist only
    // once Create has run to its end.
    if (m_initialised)
        SaveSettings();
}

// Builds the controls in an order that matters: tree and lists, tabs, panes, then the choice
// controls, and signals last. On false the object stays uninitialised, so Layout, OnTabChanged and
// the saving of settings do nothing.
bool CDataDlg::Create(QWidget *parent)
{
    setParent(parent);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMouseTracking(true);

    m_title = new QLabel(QStringLiteral("Record List:"), this);
    m_legend = new QLabel(QStringLiteral("(Percentiles: WFA = Weight for Age; HCFA = Head Cir.-for-Age; HFA = Height "
                                         "for Age; BFA = BMI for Age; WFH = Weight for Height)"),
                          this);
    auto *placeholder = new QWidget(this);
    placeholder->setObjectName(QStringLiteral("placeholder1280"));
    // The frame is a child of this widget and no other target is named, so its selection messages
    // come to event() below.
    m_treeFrame = new CVxTLFrame(this);
    if (!m_treeFrame->CreateOnPlaceholder(placeholder))
        return false;
    CVxTreeListCtrl *tree = m_treeFrame->GetTreeCtrl();
    // The positions must match CVxTreeListCtrl::Column, because cell texts and sort keys are
    // chosen by column number.
    tree->AddColumn(0, QStringLiteral("Name/Status"), CVxTreeListCtrl::AlignLeft, 200);
    tree->AddColumn(1, QStringLiteral("Indicator(Percentiles or BMI)"), CVxTreeListCtrl::AlignLeft, 200);
    tree->AddColumn(2, QStringLiteral("Cut-off point"), CVxTreeListCtrl::AlignRight, 70);
    tree->AddColumn(3, QStringLiteral("Age (Years)"), CVxTreeListCtrl::AlignRight, 80);
    tree->AddColumn(4, QStringLiteral("Weight"), CVxTreeListCtrl::AlignRight, 60);
    tree->AddColumn(5, QStringLiteral("Height"), CVxTreeListCtrl::AlignRight, 60);
    tree->AddColumn(6, QStringLiteral("BMI"), CVxTreeListCtrl::AlignRight, 60);
    m_treeFrame->setVisible(!m_filterMode);
    m_filterList = new CFilterDataListCtrl(this);
    m_filterList->SetMessageSink(&m_sink);

    m_contact = new CZovTableListCtrl(this);
    m_contact->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_contact->InsertColumn(0, QStringLiteral("Field Name"), LVCFMT_LEFT, 180);
    m_contact->InsertColumn(1, QStringLiteral("Value"), LVCFMT_LEFT, 280);
    m_contact->m_nColumnCount = 2;
    m_contact->SetMessageSink(&m_sink);
    // The rows are created once here; FillContactList only rewrites their texts and counts on all
    // of them being there.
    for (int i = 0; i < kContactRows; ++i)
        m_contact->InsertItem(i, QLatin1String(kContactLabels[i]));
    m_contact->hide();

    m_tabs = new CKpTaskbar(this);
    m_tabs->show();
    // The position of a caption is the tab number that PaneFor and TabContact work with, so
    // reordering captions would open the wrong panes.
    for (const char *caption : {"Weight,Height,BMI", "Waist, Head Cir.", "Arm Cir., Skinfold", "Motor Milestone",
                                "Blood pressure", "Contact Infor."})
        m_tabs->AddTab(QLatin1String(caption));
    m_tabs->SetCurSel(0);

    // The panes' charts take their calculators and data folder from the global calculator,
    // some of them already while the panes are created.
    for (auto p : {CDataDlgState::CDC, CDataDlgState::WHO, CDataDlgState::WHOII, CDataDlgState::MM, CDataDlgState::WB,
                   CDataDlgState::CDCHC, CDataDlgState::WHOHC, CDataDlgState::Special, CDataDlgState::SpecialII})
        Pane(p)->SetCalculator(&m_calculator);
    // The motor-milestone pane reads the person's milestones itself.
    m_mm.SetDatabase(&m_database);
    for (CGenericDataDlg *pane : {static_cast<CGenericDataDlg *>(&m_cdc), static_cast<CGenericDataDlg *>(&m_cdcHC),
                                  static_cast<CGenericDataDlg *>(&m_special),
                                  static_cast<CGenericDataDlg *>(&m_specialII)})
        pane->Create(173, this);
    for (CGenericDataDlg *pane : {static_cast<CGenericDataDlg *>(&m_who), static_cast<CGenericDataDlg *>(&m_whoHC),
                                  static_cast<CGenericDataDlg *>(&m_whoII), static_cast<CGenericDataDlg *>(&m_wb)})
        pane->Create(174, this);
    m_mm.Create(175, this);
    // The sink is handed over only after every pane has been created.
    for (auto p : {CDataDlgState::CDC, CDataDlgState::WHO, CDataDlgState::WHOII, CDataDlgState::MM, CDataDlgState::WB,
                   CDataDlgState::CDCHC, CDataDlgState::WHOHC, CDataDlgState::Special, CDataDlgState::SpecialII})
        Pane(p)->SetMessageSink(&m_sink);

    m_showPercCheck = new QCheckBox(QStringLiteral("Show percentiles on charts"), this);
    m_chartView = new QRadioButton(QStringLiteral("&Chart View"), this);
    m_listView = new QRadioButton(QStringLiteral("&List View"), this);
    m_chartView->setChecked(true);
    m_standardCombo = new QComboBox(this);
    const char *const standards[] = {"CDC Standard", "WHO Standard", "WHO Standard(CANADA)",
                                     "Charts for Down Syndrome", "Charts for Achondroplasia"};
    // Each entry carries its standard number, 1 to 5, as item data. m_standard holds that number
    // and not the position, so "WHO Standard" is 2 at index 1.
    for (int i = 0; i < 5; ++i)
        m_standardCombo->addItem(QLatin1String(standards[i]), i + 1);
    m_standardCombo->setCurrentIndex(m_standardCombo->findData(m_standard));

    // Shows the pane for the first tab under the current standard and hides the other eight.
    CGenericDataDlg *first = SelectDataPane(0);
    if (first)
        first->ShowTable(m_tableView);

    quint32 showPerc = 0;
    // If the setting cannot be read, the member's present value stays in force.
    if (ReadSettingDword(QLatin1String(SettingName::SHOWPERC), showPerc))
        m_showPercentiles = showPerc ? 1 : 0;
    m_showPercCheck->setChecked(m_showPercentiles);

    if (m_filterMode)
        m_filterList->ShowFilterList(1, 1);
    else
        m_filterList->hide();
    // Connected after the list has had its first fill, so building it does not select anything in
    // the tree.
    connect(m_filterList, &QTreeWidget::currentItemChanged, this, [this] { OnFilterRowSelected(); });

    // `activated` and `clicked` fire for the user's actions only. Setting the combo box from code,
    // as SelectStandard does, therefore does not run OnStandardSelected.
    connect(m_standardCombo, &QComboBox::activated, this, &CDataDlg::OnStandardSelected);
    connect(m_chartView, &QRadioButton::clicked, this, &CDataDlg::OnViewChanged);
    connect(m_listView, &QRadioButton::clicked, this, &CDataDlg::OnViewChanged);
    connect(m_showPercCheck, &QCheckBox::clicked, this, &CDataDlg::OnPercentilesToggled);

    // Must be set before Layout, which returns at once while it is false.
    m_initialised = true;
    Layout();
    show();
    return true;
}

CVxTreeListCtrl *CDataDlg::Tree() const
{
    // Null until Create has made the frame, which is why many callers test the result.
    return m_treeFrame ? m_treeFrame->GetTreeCtrl() : nullptr;
}

CGenericDataDlg *CDataDlg::Pane(CDataDlgState::Pane pane)
{
    switch (pane) {
    case CDataDlgState::CDC: return &m_cdc;
    case CDataDlgState::WHO: return &m_who;
    case CDataDlgState::WHOII: return &m_whoII;
    case CDataDlgState::MM: return &m_mm;
    case CDataDlgState::WB: return &m_wb;
    case CDataDlgState::CDCHC: return &m_cdcHC;
    case CDataDlgState::WHOHC: return &m_whoHC;
    case CDataDlgState::Special: return &m_special;
    case CDataDlgState::SpecialII: return &m_specialII;
    // A value that names no pane gives null; callers take it to mean that the contact list is in
    // use.
    default: return nullptr;
    }
}

int CDataDlg::CurrentTab() const
{
    // Before the tab bar exists the first tab counts as current.
    return m_tabs ? m_tabs->GetCurSel() : 0;
}

CGenericDataDlg *CDataDlg::CurrentPane()
{
    return Pane(CDataDlgState::PaneFor(CurrentTab(), m_standard));
}

// Brings the pane for `tab` and the current standard to the front and returns it. When there is
// none, all panes are hidden and null is returned; showing the contact list is then left to the
// caller.
CGenericDataDlg *CDataDlg::SelectDataPane(int tab)
{
    CGenericDataDlg *chosen = Pane(CDataDlgState::PaneFor(tab, m_standard));
    for (int p = CDataDlgState::CDC; p <= CDataDlgState::SpecialII; ++p) {
        CGenericDataDlg *pane = Pane(CDataDlgState::Pane(p));
        // The chosen pane is passed over, so one that is already visible does not vanish and
        // reappear.
        if (pane != chosen)
            pane->hide();
    }
    if (chosen) {
        m_contact->hide();
        chosen->show();
    }
    return chosen;
}

void CDataDlg::SetDisplayUnits(int lengthFlag, int weightFlag)
{
    // The tree repaints in the new units at once, while a pane receives them the next time
    // LoadPane runs.
    m_lengthUnit = lengthFlag;
    m_weightUnit = weightFlag;
    if (Tree()) {
        Tree()->SetWeightUnit(weightFlag);
        Tree()->SetLengthUnit(lengthFlag);
    }
}

// Only records the choice and moves the combo box. Scores are not recomputed, no message is sent
// and no pane is switched; OnStandardSelected does that for a choice by the user.
void CDataDlg::SelectStandard(int standard)
{
    if (standard == m_standard)
        return;
    m_standard = standard;
    if (m_standardCombo) {
        const int index = m_standardCombo->findData(standard);
        if (index >= 0)
            m_standardCombo->setCurrentIndex(index);
    }
}

int CDataDlg::LoadPersons()
{
    if (!Tree() || !m_database.IsOpen())
        return 0;
    int count = 0;
    // Told before the loader touches the tree, so that no listener keeps a pointer to an old item.
    ItemsFreeing(nullptr, false);
    // If the load fails, count is still 0 and the method reports 0, just as for an empty database.
    CatchDatabaseErrors(m_sink, [&] { count = m_loader->LoadPersons(*Tree()); });
    return count > 0 ? 1 : 0;
}

void CDataDlg::ClearRecordTree()
{
    if (!Tree())
        return;
    // The listeners must let go while the items still exist; DeleteAllNodes frees them on the next
    // line.
    ItemsFreeing(nullptr, false);
    Tree()->DeleteAllNodes();
}

// A null person stands for all persons. With a person given, entriesOnly tells whether just its
// entries go or the person as well. Call it before the items are freed, never after.
void CDataDlg::ItemsFreeing(const CPersonItemData *person, bool entriesOnly)
{
    if (m_onItemsFreeing)
        m_onItemsFreeing(person, entriesOnly);
}

int CDataDlg::GetTreeItemCount() const
{
    return Tree() ? Tree()->GetNodeCount() : 0;
}

QTreeWidgetItem *CDataDlg::SelectedNode() const
{
    return Tree() ? Tree()->currentItem() : nullptr;
}

QTreeWidgetItem *CDataDlg::PersonNode(QTreeWidgetItem *node) const
{
    if (!node)
        return nullptr;
    // The tree has two levels, so a node with a parent is an entry and one without is a person.
    return node->parent() ? node->parent() : node;
}

CPersonItemData *CDataDlg::SelectedPerson() const
{
    QTreeWidgetItem *node = PersonNode(SelectedNode());
    CItemData *item = node ? CVxTreeListCtrl::ItemOf(node) : nullptr;
    return (item && item->IsPerson()) ? static_cast<CPersonItemData *>(item) : nullptr;
}

// Makes a node current and sees to it that its data is loaded. For a person with entries, the
// selection moves on to the first entry before this returns.
void CDataDlg::SelectNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    CVxTreeListCtrl *tree = Tree();
    if (tree->currentItem() == node) {
        // Selecting the current node again still loads it (after a delete or a refresh).
        OnTreeSelChanged(node, CVxTreeListCtrl::ItemOf(node));
    } else {
        // The change of current node travels through NodeSelected and the frame back to
        // OnTreeSelChanged, so the load is not called here directly.
        tree->setCurrentItem(node);
    }
    if (!node->parent())
        node->setExpanded(true);
    // Loading a person may already have moved the current node to its first entry, and that is the
    // row to bring into view.
    tree->scrollToItem(tree->currentItem() ? tree->currentItem() : node);
}

bool CDataDlg::event(QEvent *event)
{
    switch (CProgramMessageEvent::MessageOf(event)) {
    case UWM_TABCHANGED: {
        auto *message = static_cast<CProgramMessageEvent *>(event);
        // The new tab's index travels in LParam.
        OnTabChanged(int(message->LParam()));
        return true;
    }
    case UWM_TREESELCHANGED: {
        auto *message = static_cast<CProgramMessageEvent *>(event);
        // The result is put into the message so that the sender can read what the load returned.
        message->SetResult(OnTreeSelChanged(CVxTLFrame::NodeOfMessage(message->WParam()),
                                            CVxTLFrame::ItemOfMessage(message->LParam())));
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

// Handles a person and an entry differently. A person gets its entries loaded or its scores
// refreshed and passes the selection to its first entry. An entry is sent to the parent widget
// together with its person, and the parent's answer is returned. A closed database, a null
// argument or a person gives 0.
LRESULT CDataDlg::OnTreeSelChanged(QTreeWidgetItem *node, CItemData *item)
{
    if (!m_database.IsOpen() || !node || !item)
        return 0;
    LRESULT result = 0;
    CatchDatabaseErrors(m_sink, [&] {
        CVxTreeListCtrl *tree = Tree();
        if (item->IsPerson()) {
            auto *person = static_cast<CPersonItemData *>(item);
            const int standard = m_standardCombo->currentData().toInt();
            // Entries are read when the person is first selected or after a delete has set the
            // flag again. The loader gets the current standard, so fresh entries need no
            // recomputing, hence the else.
            if (person->m_entriesNotLoaded) {
                m_loader->LoadEntries(*tree, node, standard);
                // Cleared only after the load, so if that fails with a database error the next
                // selection tries again.
                person->m_entriesNotLoaded = 0;
            } else if (person->m_scoresStale) {
                m_loader->RecomputeScores(*person, standard);
                person->m_scoresStale = 0;
                tree->viewport()->update();
            }
            if (node->childCount() > 0) {
                node->setExpanded(true);
                // Enters this method a second time through the selection signal, now with the
                // entry, and that inner call does the sending and the refresh.
                tree->setCurrentItem(node->child(0));
            }
            return;
        }
        QTreeWidgetItem *personNode = node->parent();
        CItemData *parentItem = personNode ? CVxTreeListCtrl::ItemOf(personNode) : nullptr;
        // An entry is of use only with its person, so a node whose parent is no person is ignored.
        if (!parentItem || !parentItem->IsPerson())
            return;
        auto *person = static_cast<CPersonItemData *>(parentItem);
        auto *entry = static_cast<CEntryItemData *>(item);
        person->m_currentEntry = entry;
        // Comments already held are not read again; an entry that has none asks the database at
        // each selection.
        if (entry->GetChartCommentCount() == 0)
            m_loader->LoadChartComments(*entry);
        // The call waits for the parent's answer, which the next lines use. Both pointers still
        // belong to the tree.
        result = SendProgramMessage(parentWidget(), UWM_LOADRECORD, reinterpret_cast<WPARAM>(entry),
                                    reinterpret_cast<LPARAM>(person));
        // Only the answer 1 means the record was taken over; otherwise the pane keeps showing what
        // it had.
        if (result == 1)
            RefreshCurrentPane();
    });
    return result;
}

void CDataDlg::RefreshCurrentPane()
{
    if (CurrentTab() == CDataDlgState::TabContact) {
        FillContactList();
        return;
    }
    if (CGenericDataDlg *pane = CurrentPane()) {
        LoadPane(*pane);
        // Set again after each load, so the labels follow the check box for the new data too.
        pane->ShowPercentileLabels(m_showPercentiles);
    }
}

void CDataDlg::LoadPane(CGenericDataDlg &pane)
{
    // May be null when nothing is selected; the pane and the callback both receive it as it is.
    CPersonItemData *person = SelectedPerson();
    pane.LoadPerson(person, m_weightUnit, m_lengthUnit);
    if (m_onPaneLoaded)
        m_onPaneLoaded(pane, person);
}

void CDataDlg::OnTabChanged(int index)
{
    // Tab messages may come while Create is still building, before the radio buttons and check box
    // read below exist.
    if (!m_initialised)
        return;
    m_tableView = m_listView->isChecked() ? 1 : 0;
    m_showPercentiles = m_showPercCheck->isChecked() ? 1 : 0;
    CGenericDataDlg *pane = SelectDataPane(index);
    if (pane) {
        pane->ShowTable(m_tableView);
        // With no nodes inserted there is nobody to load, so the pane is just shown.
        if (GetTreeItemCount() > 0)
            LoadPane(*pane);
        pane->ShowPercentileLabels(m_showPercentiles);
    } else {
        // No pane belongs to this tab; SelectDataPane has hidden them all, so the contact list
        // takes the space.
        m_contact->show();
        FillContactList();
    }
    Layout();
}

void CDataDlg::OnStandardSelected(int index)
{
    m_standard = m_standardCombo->itemData(index).toInt();
    // The parent hears of the new standard before any score is recomputed or any pane reloaded.
    SendProgramMessage(parentWidget(), UWM_STANDARDCHANGED, 0, LPARAM(m_standard));
    CVxTreeListCtrl *tree = Tree();
    QTreeWidgetItem *selected = SelectedNode();
    QTreeWidgetItem *selectedPerson = PersonNode(selected);
    // Recomputing every person at once could take long, so the others are only marked and
    // collapsed. OnTreeSelChanged recomputes each one when it is next selected.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        if (node == selectedPerson)
            continue;
        node->setExpanded(false);
        if (CItemData *item = CVxTreeListCtrl::ItemOf(node))
            static_cast<CPersonItemData *>(item)->m_scoresStale = 1;
    }
    if (CPersonItemData *person = SelectedPerson()) {
        CatchDatabaseErrors(m_sink, [&] {
            // A person whose entries are not loaded has no scores to renew; LoadEntries will use
            // the new standard when it runs.
            if (!person->m_entriesNotLoaded)
                m_loader->RecomputeScores(*person, m_standard);
        });
        tree->viewport()->update();
    }
    // The same tab can lead to a different pane under another standard, so the pane is chosen
    // anew, set to the current view and loaded.
    if (CGenericDataDlg *pane = SelectDataPane(CurrentTab())) {
        pane->ShowTable(m_tableView);
        if (GetTreeItemCount() > 0)
            LoadPane(*pane);
        pane->ShowPercentileLabels(m_showPercentiles);
    }
    Layout();
}

void CDataDlg::OnViewChanged()
{
    // 1 is the list view and 0 the chart view; other panes get the value when they are next
    // selected.
    m_tableView = m_listView->isChecked() ? 1 : 0;
    if (CGenericDataDlg *pane = CurrentPane())
        pane->ShowTable(m_tableView);
}

void CDataDlg::OnPercentilesToggled()
{
    m_showPercentiles = m_showPercCheck->isChecked() ? 1 : 0;
    if (CGenericDataDlg *pane = CurrentPane())
        pane->ShowPercentileLabels(m_showPercentiles);
}

void CDataDlg::FillContactList()
{
    // Labels and values are reset first, so nothing of the previous person or of earlier custom
    // labels remains if the reads below find nothing.
    for (int i = 0; i < kContactRows; ++i) {
        m_contact->SetItemText(i, 0, QLatin1String(kContactLabels[i]));
        m_contact->SetItemText(i, 1, QString());
    }
    if (!m_database.IsOpen())
        return;
    CatchDatabaseErrors(m_sink, [&] {
        CHybridRecordset labels(&m_database);
        if (labels.Open(QLatin1String(RecordStatements::kFieldLabels))) {
            for (; !labels.IsEOF(); labels.MoveNext()) {
                // Custom labels start after the 7 fixed rows: number 0 renames row 7, "Field 1",
                // and number 9 renames row 16, "Field 10". Numbers outside that range are skipped.
                const long row = labels.GetLong(0) + 7;
                if (row >= 7 && row < kContactRows)
                    m_contact->SetItemText(int(row), 0, labels.GetString(1));
            }
        }
        const CPersonItemData *person = SelectedPerson();
        if (!person)
            return;
        CHybridRecordset contact(&m_database);
        // The id is appended as a number to finish the statement. A person without a contact
        // record leaves the values blank.
        if (contact.Open(QLatin1String(RecordStatements::kContactColumns) + QString::number(person->m_id)) &&
            !contact.IsEOF()) {
            // Column i of the result belongs to row i, so the statement has to return its columns
            // in the order of kContactLabels.
            for (int i = 0; i < kContactRows; ++i)
                m_contact->SetItemText(i, 1, contact.GetString(i));
        }
    });
}

void CDataDlg::SelectFilterRow(int row)
{
    // Also takes care of the -1 that stands for no row, so callers can pass on what they computed.
    if (row < 0 || row >= m_filterList->GetItemCount())
        return;
    m_filterList->clearSelection();
    // Making the row current triggers OnFilterRowSelected, which selects the matching person and
    // entry in the tree.
    m_filterList->setCurrentItem(m_filterList->topLevelItem(row));
    m_filterList->SetItemSelected(row, true);
    m_filterList->scrollToItem(m_filterList->topLevelItem(row));
}

void CDataDlg::OnFilterRowSelected()
{
    // The list may change its current row while the tree is in use, and that must not move the
    // tree's selection.
    if (!m_filterMode)
        return;
    QTreeWidgetItem *current = m_filterList->currentItem();
    const _TAGFILTERLISTDATA *row = current ? m_filterList->GetRowData(m_filterList->indexOfTopLevelItem(current)) : nullptr;
    CVxTreeListCtrl *tree = Tree();
    if (!row || !tree)
        return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        CItemData *item = CVxTreeListCtrl::ItemOf(node);
        if (!item || item->m_id != row->personId)
            continue;
        // The person comes first because this loads its entries; before that the node may have no
        // children to search. If no entry matches below, the selection stays where this call left
        // it.
        SelectNode(node);
        for (int c = 0; c < node->childCount(); ++c) {
            auto *entry = static_cast<CEntryItemData *>(CVxTreeListCtrl::ItemOf(node->child(c)));
            if (entry && entry->m_entryId == row->entryId) {
                SelectNode(node->child(c));
                break;
            }
        }
        return;
    }
}

void CDataDlg::GoFirst()
{
    if (m_filterMode) {
        SelectFilterRow(CDataDlgState::FilterFirst(m_filterList->GetItemCount()));
        return;
    }
    CVxTreeListCtrl *tree = Tree();
    // Selects the first person, and through OnTreeSelChanged its first entry if it has any.
    if (tree && tree->topLevelItemCount() > 0)
        SelectNode(tree->topLevelItem(0));
}

void CDataDlg::GoLast()
{
    if (m_filterMode) {
        SelectFilterRow(CDataDlgState::FilterLast(m_filterList->GetItemCount()));
        return;
    }
    CVxTreeListCtrl *tree = Tree();
    if (tree && tree->topLevelItemCount() > 0)
        SelectNode(tree->topLevelItem(tree->topLevelItemCount() - 1));
}

// Steps through the entries of a person and then on to the next person. With A holding A1 and A2,
// and B holding B1, repeated calls from A1 reach A2, then B1, then A1 again.
void CDataDlg::GoNext()
{
    if (m_filterMode) {
        const QList<int> rows = m_filterList->GetSelectedRows();
        // With several rows selected, the step starts from the last one; -1 says that none is
        // selected.
        SelectFilterRow(CDataDlgState::FilterNext(m_filterList->GetItemCount(), rows.isEmpty() ? -1 : rows.last()));
        return;
    }
    CVxTreeListCtrl *tree = Tree();
    QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        GoFirst();
        return;
    }
    QTreeWidgetItem *parent = node->parent();
    if (parent) {
        const int index = parent->indexOfChild(node);
        if (index + 1 < parent->childCount()) {
            SelectNode(parent->child(index + 1));
            return;
        }
        const int personIndex = tree->indexOfTopLevelItem(parent);
        if (personIndex + 1 < tree->topLevelItemCount())
            SelectNode(tree->topLevelItem(personIndex + 1));
        else
            GoFirst();
        return;
    }
    // A person's own node stays current when it has no entries to move to. From there the step
    // goes to the next person and stops at the last one without wrapping round.
    const int index = tree->indexOfTopLevelItem(node);
    if (index + 1 < tree->topLevelItemCount())
        SelectNode(tree->topLevelItem(index + 1));
}

// The mirror of GoNext. Leaving a person's first entry selects the previous person, which opens at
// its first entry and not its last; from the first person it wraps round to the last.
void CDataDlg::GoPrevious()
{
    if (m_filterMode) {
        const QList<int> rows = m_filterList->GetSelectedRows();
        // Going back starts from the first of the selected rows.
        SelectFilterRow(
            CDataDlgState::FilterPrevious(m_filterList->GetItemCount(), rows.isEmpty() ? -1 : rows.first()));
        return;
    }
    CVxTreeListCtrl *tree = Tree();
    QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        GoLast();
        return;
    }
    QTreeWidgetItem *parent = node->parent();
    if (parent) {
        const int index = parent->indexOfChild(node);
        if (index > 0) {
            SelectNode(parent->child(index - 1));
            return;
        }
        const int personIndex = tree->indexOfTopLevelItem(parent);
        if (personIndex > 0)
            SelectNode(tree->topLevelItem(personIndex - 1));
        else
            GoLast();
        return;
    }
    const int index = tree->indexOfTopLevelItem(node);
    if (index > 0)
        SelectNode(tree->topLevelItem(index - 1));
}

// Returns 1 only when the entry is its person's last one; nothing is deleted then, and the caller
// can act on it. Every other outcome returns 0, a failed delete included.
int CDataDlg::DeleteSelectedEntry()
{
    if (m_filterMode) {
        // In filter mode the rows of the filter list are meant, and the tree's selection is left
        // alone.
        m_filterList->DeleteSelectedRows();
        m_filterList->viewport()->update();
        return 0;
    }
    QTreeWidgetItem *node = SelectedNode();
    CItemData *item = node ? CVxTreeListCtrl::ItemOf(node) : nullptr;
    if (!item || !item->IsEntry() || !node->parent() || !m_database.IsOpen())
        return 0;
    QTreeWidgetItem *personNode = node->parent();
    if (personNode->childCount() == 1)
        return 1;
    auto *entry = static_cast<CEntryItemData *>(item);
    auto *person = static_cast<CPersonItemData *>(CVxTreeListCtrl::ItemOf(personNode));
    const bool ok = CatchDatabaseErrors(m_sink, [&] { ::DeleteEntry(m_database, person->m_id, entry->m_entryId); });
    // The tree changes only after the database has; on failure the entry stays visible.
    if (ok) {
        // With this flag set, selecting the person makes OnTreeSelChanged load its entries again,
        // now without the deleted one.
        person->m_entriesNotLoaded = 1;
        person->m_currentEntry = nullptr;
        // Selecting the person reads its entries anew and frees the old ones.
        ItemsFreeing(person, true);
        SelectNode(personNode);
    }
    return 0;
}

void CDataDlg::DeleteSelectedPerson()
{
    QTreeWidgetItem *node = PersonNode(SelectedNode());
    CItemData *item = node ? CVxTreeListCtrl::ItemOf(node) : nullptr;
    if (!item || !item->IsPerson() || !m_database.IsOpen())
        return;
    // Copied out so that the database call does not depend on the item.
    const int personId = item->m_id;
    if (CatchDatabaseErrors(m_sink, [&] { ::DeletePerson(m_database, personId); })) {
        // The person is still valid here and must be, since listeners may compare or read it;
        // DeleteNode frees it on the next line.
        ItemsFreeing(static_cast<CPersonItemData *>(item), false);
        Tree()->DeleteNode(node);
    }
}

void CDataDlg::DeleteAllRecords()
{
    if (!m_database.IsOpen())
        return;
    ClearRecordTree();
    CatchDatabaseErrors(m_sink, [&] { ::DeleteAllRecords(m_database); });
}

// Brings the tree up to date after a save in one of three ways. With entry and person given, an
// existing entry was changed and a repaint with a refresh is enough. With only the person, a new
// entry is loaded and added under it. Without a person, the person is read by its id and added at
// the top level.
void CDataDlg::OnEntrySaved(int personId, int entryId, CEntryItemData *entry, CPersonItemData *person)
{
    if (!Tree() || !m_database.IsOpen())
        return;
    CVxTreeListCtrl *tree = Tree();
    CatchDatabaseErrors(m_sink, [&] {
        if (entry && person) {
            tree->viewport()->update();
            RefreshCurrentPane();
            return;
        }
        if (person) {
            QTreeWidgetItem *personNode = PersonNode(SelectedNode());
            // The new node goes under the selected person, so if the selection has moved to
            // someone else in the meantime nothing is added.
            if (!personNode || CVxTreeListCtrl::ItemOf(personNode) != person)
                return;
            CEntryItemData *saved = m_loader->LoadEntry(*person, entryId, m_standard);
            if (!saved)
                return;
            // The entry has to be linked into the person's own list as well as the tree;
            // DeleteNode expects to find it there.
            AddEntrySortedByAge(person, saved);
            // The icon depends on the gender held in the entry itself, so it is copied before the
            // node is inserted.
            saved->m_gender = person->m_gender;
            QTreeWidgetItem *node = tree->InsertTreeItem(person->GetFirstName(), saved, personNode);
            // Where a loaded entry would stand, not after the others.
            tree->SortChildren(personNode);
            personNode->setExpanded(true);
            SelectNode(node);
            return;
        }
        CPersonItemData *added = m_loader->LoadPerson(personId);
        if (!added)
            return;
        QTreeWidgetItem *node = tree->InsertTreeItem(added->GetFirstName(), added);
        // Selecting the new person runs the usual loading path of OnTreeSelChanged.
        SelectNode(node);
    });
}

void CDataDlg::SelectPersonByName(const QString &firstName, const QString &lastName)
{
    CVxTreeListCtrl *tree = Tree();
    if (!tree)
        return;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree->topLevelItem(i);
        CItemData *item = CVxTreeListCtrl::ItemOf(node);
        if (!item)
            continue;
        // Both names must match, ignoring case. Of several persons with the same name the first in
        // the tree is taken, and without a match the selection stays.
        if (item->GetFirstName().compare(firstName, Qt::CaseInsensitive) == 0 &&
            item->GetLastName().compare(lastName, Qt::CaseInsensitive) == 0) {
            SelectNode(node);
            return;
        }
    }
}

void CDataDlg::SavePaneBitmap(const QString &path)
{
    // On the contact tab there is no pane, so nothing is written.
    if (CGenericDataDlg *pane = CurrentPane())
        pane->SaveBitmap(path);
}

void CDataDlg::PrintPaneCharts()
{
    if (CGenericDataDlg *pane = CurrentPane())
        pane->PrintCharts();
}

void CDataDlg::SetPaneColor(COLORREF color)
{
    m_paneColor = color;
    update();
}

bool CDataDlg::ShowFilterResults(int on, int rebuild)
{
    // If the list refuses, the mode and the visible control remain as they were.
    if (!m_filterList || !m_filterList->ShowFilterList(on, rebuild))
        return false;
    m_filterMode = on ? 1 : 0;
    // Tree and filter list share one rectangle, so exactly one of the two may be visible.
    m_treeFrame->setVisible(!m_filterMode);
    m_filterList->setVisible(m_filterMode);
    m_filterEnabled = m_filterList->GetFilterDefinition().m_bEnabled;
    Layout();
    return true;
}

CFilterDef &CDataDlg::GetFilterDefinition()
{
    // The list exists only after Create, so this and GetFilterResults must not be called before
    // it.
    return m_filterList->GetFilterDefinition();
}

CFilterResultArray &CDataDlg::GetFilterResults()
{
    return m_filterList->GetFilterResults();
}

void CDataDlg::OnFilterLookup(LPARAM lParam)
{
    if (m_filterList)
        m_filterList->OnFilterLookup(lParam);
}

LRESULT CDataDlg::IsInFilter(WPARAM personId, LPARAM entryId)
{
    return m_filterList ? m_filterList->IsInFilter(long(personId), long(entryId)) : 0;
}

void CDataDlg::Layout()
{
    // Resize events can arrive before all controls exist; Create calls this itself once they do.
    if (!m_initialised)
        return;
    const CDataDlgState::Layout l = CDataDlgState::ComputeLayout(
        width(), height(), m_splitter, m_listView->sizeHint().width(), m_chartView->sizeHint().width(), 200,
        m_showPercCheck->sizeHint().width(), m_legend->sizeHint().width(), m_title->sizeHint().width());
    m_title->setGeometry(l.title);
    m_legend->setGeometry(l.legend);
    m_treeFrame->setGeometry(l.tree);
    // Gets the tree's rectangle, as it takes the tree's place in filter mode.
    m_filterList->setGeometry(l.tree);
    m_listView->setGeometry(l.listView);
    m_chartView->setGeometry(l.chartView);
    m_standardCombo->setGeometry(l.combo);
    m_showPercCheck->setGeometry(l.check);
    m_tabs->setGeometry(l.tabs);
    m_contact->setGeometry(l.content);
    // Hidden panes are sized too, so a pane already fits when a tab or standard brings it up.
    for (int p = CDataDlgState::CDC; p <= CDataDlgState::SpecialII; ++p)
        Pane(CDataDlgState::Pane(p))->setGeometry(l.content);
    update();
}

void CDataDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CDataDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(ColorRefToRgb(m_paneColor)));
    // The bar is 4 pixels high around the drag position: at 300 it covers rows 298 to 301. A
    // position of -1 means there is nothing to draw yet.
    if (m_dragging && m_dragLine >= 0)
        painter.fillRect(QRect(0, m_dragLine - 2, width(), 4), QColor(64, 64, 64));
}

void CDataDlg::mousePressEvent(QMouseEvent *event)
{
    const int y = int(event->position().y());
    if (event->button() == Qt::LeftButton && CDataDlgState::InSplitterBand(y, m_splitter)) {
        m_dragging = true;
        // No bar is drawn until the mouse has really moved.
        m_dragLine = -1;
        // Keeps the moves and the release coming here even when the pointer passes over a child
        // control.
        grabMouse();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CDataDlg::mouseMoveEvent(QMouseEvent *event)
{
    const int y = int(event->position().y());
    if (m_dragging) {
        // The bar stays more than 50 pixels from both edges: in a height of 600 it follows from 51
        // to 549 and rests at its last place beyond that.
        if (y > 50 && y < height() - 50) {
            m_dragLine = y;
            update();
        }
        return;
    }
    // Outside a drag the cursor alone shows where the splitter can be gripped.
    if (CDataDlgState::InSplitterBand(y, m_splitter))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void CDataDlg::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    m_dragLine = -1;
    releaseMouse();
    // The split takes effect only now. It follows the release point, which may lie outside the
    // range the bar was kept in, so it is clamped to the current height.
    m_splitter = CDataDlgState::ClampSplitter(int(event->position().y()), height());
    Layout();
}

void CDataDlg::SaveSettings()
{
    // Stores the standard's number from the item data, not the position in the combo box.
    WriteSettingDword(QLatin1String(SettingName::CHARTTYPE), quint32(m_standardCombo->currentData().toInt()));
    WriteSettingDword(QLatin1String(SettingName::SHOWPERC), m_showPercCheck->isChecked() ? 1 : 0);
    // The filter is kept as one string made by its definition, whether or not filter mode is on.
    WriteSettingString(QLatin1String(SettingName::Filter), m_filterList->GetFilterDefinition().GetFilterString());
}
