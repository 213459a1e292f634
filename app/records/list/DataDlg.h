#pragma once
// The "All Records" pane of the main view: the record tree (persons with their entries), the
// growth standard, chart or table display, six lower tabs with the result pane chosen by tab
// and standard (or the contact list), navigation, deletes and search. Selecting an entry
// sends UWM_LOADRECORD to the view, which loads it into the entry pane.

#include "records/list/DataDlgState.h"
#include "records/FilterDef.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "panes/CDCDataDlg.h"
#include "panes/CDCDataHCDlg.h"
#include "panes/MMDataDlg.h"
#include "panes/SpecialDataDlg.h"
#include "panes/SpecialDataDlgII.h"
#include "panes/WBDataDlg.h"
#include "panes/WHODataDlg.h"
#include "panes/WHODataDlgII.h"
#include "panes/WHODataHCDlg.h"
#include "shell/ProgramMessages.h"
#include "shell/SharedRoutines.h"

class CEntryItemData;
class CGeneralCalculateObj;
class CHybridDatabase;
class CItemData;
class CKpTaskbar;
class CMessageSink;
class CPersonItemData;
class CRecordItemLoader;
class CFilterDataListCtrl;
class CVxTLFrame;
class CVxTreeListCtrl;
class CZovTableListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidgetItem;

class CDataDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 142;

    CDataDlg(CHybridDatabase &database, CGeneralCalculateObj &calculator, CMessageSink &sink);
    ~CDataDlg() override;

    // Creates the pane as a child of `parent` (the view, which receives its messages).
    bool Create(QWidget *parent);
    bool IsInitialised() const { return m_initialised; }

    void SetDisplayUnits(int lengthFlag, int weightFlag);
    void SelectStandard(int standard);
    int LoadPersons();
    void ClearRecordTree();
    int GetTreeItemCount() const;
    void GoFirst();
    void GoNext();
    void GoPrevious();
    void GoLast();
    int DeleteSelectedEntry();
    void DeleteSelectedPerson();
    void DeleteAllRecords();
    void OnEntrySaved(int personId, int entryId, CEntryItemData *entry, CPersonItemData *person);
    void SelectPersonByName(const QString &firstName, const QString &lastName);
    void SavePaneBitmap(const QString &path);
    void PrintPaneCharts();
    void SetPaneColor(COLORREF color);
    // Filter mode on or off; false when the filter list could not be shown.
    bool ShowFilterResults(int on, int rebuild);
    CFilterDef &GetFilterDefinition();
    CFilterResultArray &GetFilterResults();
    CFilterDataListCtrl *FilterList() const { return m_filterList; }
    void OnFilterLookup(LPARAM lParam);
    LRESULT IsInFilter(WPARAM personId, LPARAM entryId);

    int GetSplitter() const { return m_splitter; }
    void SetSplitter(int splitter) { m_splitter = splitter; }
    int GetStandard() const { return m_standard; }
    int IsTableView() const { return m_tableView; }
    int IsFilterMode() const { return m_filterMode; }
    int IsFilterEnabled() const { return m_filterEnabled; }
    int IsShowPercentiles() const { return m_showPercentiles; }

    // The pane shown for a lower tab (null on the contact tab); hides the others.
    CGenericDataDlg *SelectDataPane(int tab);
    CGenericDataDlg *Pane(CDataDlgState::Pane pane);
    CGenericDataDlg *CurrentPane();
    int CurrentTab() const;
    // Controls, for the view and tests.
    CVxTreeListCtrl *Tree() const;
    QComboBox *StandardCombo() const { return m_standardCombo; }
    QCheckBox *PercentileCheck() const { return m_showPercCheck; }
    QRadioButton *ChartViewButton() const { return m_chartView; }
    QRadioButton *ListViewButton() const { return m_listView; }
    CKpTaskbar *TabBar() const { return m_tabs; }
    CZovTableListCtrl *ContactList() const { return m_contact; }
    // The person of the selected node (a person, or the parent of an entry), or null.
    CPersonItemData *SelectedPerson() const;
    QTreeWidgetItem *SelectedNode() const;
    void Layout();
    // Writes CHARTTYPE, SHOWPERC and Filter (also done when the pane is destroyed).
    void SaveSettings();

    // Called after a result pane was loaded with a person (null when none is selected).
    std::function<void(CGenericDataDlg &pane, CPersonItemData *person)> m_onPaneLoaded;
    // Called just before the list frees items that other panes may still point to: the
    // person's entries (entriesOnly) or the person with its entries; a null person: every
    // item. Those panes must let go of them here; the list hands out fresh items afterwards.
    std::function<void(const CPersonItemData *person, bool entriesOnly)> m_onItemsFreeing;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LRESULT OnTreeSelChanged(QTreeWidgetItem *node, CItemData *item);
    void OnTabChanged(int index);
    void OnStandardSelected(int index);
    void OnViewChanged();
    void OnPercentilesToggled();
    void RefreshCurrentPane();
    void LoadPane(CGenericDataDlg &pane);
    void FillContactList();
    void SelectNode(QTreeWidgetItem *node);
    QTreeWidgetItem *PersonNode(QTreeWidgetItem *node) const;
    void OnFilterRowSelected();
    void SelectFilterRow(int row);
    void ItemsFreeing(const CPersonItemData *person, bool entriesOnly);

    CHybridDatabase &m_database;
    CGeneralCalculateObj &m_calculator;
    CMessageSink &m_sink;
    std::unique_ptr<CRecordItemLoader> m_loader;

    CCDCDataDlg m_cdc;
    CWHODataDlg m_who;
    CWHODataDlgII m_whoII;
    CMMDataDlg m_mm;
    CWBDataDlg m_wb;
    CCDCDataHCDlg m_cdcHC;
    CWHODataHCDlg m_whoHC;
    CSpecialDataDlg m_special;
    CSpecialDataDlgII m_specialII;

    CZovTableListCtrl *m_contact = nullptr;
    QComboBox *m_standardCombo = nullptr;
    CVxTLFrame *m_treeFrame = nullptr;
    CFilterDataListCtrl *m_filterList = nullptr;
    CKpTaskbar *m_tabs = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_legend = nullptr;
    QCheckBox *m_showPercCheck = nullptr;
    QRadioButton *m_chartView = nullptr;
    QRadioButton *m_listView = nullptr;

    int m_standard = 1;
    int m_filterMode = 0;
    int m_filterEnabled = 0;
    int m_splitter = -1;
    int m_tableView = 0;
    int m_showPercentiles = 0;
    int m_weightUnit = 1;
    int m_lengthUnit = 1;
    COLORREF m_paneColor = MakeColorRef(207, 216, 243);
    bool m_initialised = false;
    bool m_dragging = false;
    int m_dragLine = -1;
};
