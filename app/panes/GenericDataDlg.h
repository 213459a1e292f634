#pragma once
// CGenericDataDlg: the frame every result pane stands on. The record list creates the nine
// panes once and drives the visible one only through the five virtual operations below.
//
// A pane shows the selected person's entries either as its result table, one row per entry
// ("List View"), or as one to four chart holders side by side under a rule in the person's
// gender colour ("Chart View"). It prints its charts in the quarters of the logical chart
// page and saves its picture as a BMP file. Everything is drawn by one road, DrawPane, on the
// chart library's drawing layer: the screen, the saved picture and (with the print layout)
// the printer only choose the device.
//
// A pane adds its columns and first charts in OnInitDialog, chooses its charts for a person
// in ChooseCharts and adds each entry's points and row in AddEntry; LoadPerson runs the shared
// steps around them. Panes that lay out or load differently override those operations.

#include "QWDraw.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CChartWrapper;
class CEntryItemData;
class CGeneralCalculateObj;
class CMessageSink;
class CPersonItemData;
class CZovTableListCtrl;
class QDate;
class QImage;
class QPrinter;

class CGenericDataDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTableId = 1024;
    static constexpr int kMaxCharts = 4;
    // The rule along the top of the pane: blue for gender 1, red for any other gender.
    static constexpr COLORREF kMaleRuleColor = QWRgb(0, 0, 255);
    static constexpr COLORREF kFemaleRuleColor = QWRgb(255, 0, 0);

    // `templateId` names the pane's layout (173, 174 or 175); the window appears with Create.
    explicit CGenericDataDlg(int templateId, QWidget *parent = nullptr);
    ~CGenericDataDlg() override;

    // Makes the pane a hidden child of `parent` and runs its initialisation (columns, first
    // charts, table by the table-shown flag).
    virtual bool Create(int templateId, QWidget *parent);

    // ---- the five operations the record list calls
    // TRUE: the table over the whole pane ("List View"); FALSE: the table hidden at 0 x 0 so
    // that the charts show ("Chart View").
    virtual void ShowTable(int table);
    // Nothing for a null person or one without a current entry. Otherwise empties the charts'
    // points and the table, takes the gender colour, lets the pane choose its charts by the
    // current entry, adds every entry's points and row (youngest first) and repaints. Weight
    // flag 1 = pounds, length flag 1 = inches.
    virtual void LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag);
    // The pane's picture as shown, written as a BMP file; nothing in List View or when the
    // file cannot be written (the pane reports nothing).
    virtual void SaveBitmap(const QString &path);
    // Asks for a printer (pages 1 to 1) and prints the charts two by two on one page; nothing
    // in List View or when cancelled.
    virtual void PrintCharts();
    // Shows or hides each plotted point's percentile on every chart in use.
    virtual void ShowPercentileLabels(int show);

    // ---- output
    // The one drawing road of the pane: white, and in Chart View the rule and the charts in
    // the screen layout of `client`.
    void DrawPane(CQWDraw &dc, const CQWRect &client);
    // Draws the charts in use into the rectangles, in slot order (empty slots draw nothing).
    // A pane that holds a chart outside the slots draws it here.
    virtual void DrawCharts(CQWDraw &dc, const std::vector<CQWRect> &rects);
    // The picture SaveBitmap writes: the pane rendered at its own size.
    QImage RenderImage();
    // What PrintCharts does once a printer is chosen (a PDF file in tests): document "test",
    // one page, the chart page mapped onto the printer. False when the printer failed.
    bool PrintOnPrinter(QPrinter &printer);
    // Answers the print dialog; the default shows it. Tests set a function that sets up the
    // printer and answers.
    std::function<bool(QPrinter &)> m_askPrinter;

    // ---- layouts
    // Screen: n charts side by side, each (right - left) / n wide over the full height; the
    // remainder stays empty at the right. Nothing for n below 1; at most four.
    static std::vector<CQWRect> SplitAcross(const CQWRect &client, int n);
    // Paper: the quarters of the page, filled left to right, top to bottom; at most four.
    static std::vector<CQWRect> PageQuarters(const CQWRect &page, int n);
    // The layouts this pane uses (by default the two above with the chart count).
    virtual std::vector<CQWRect> ScreenLayout(const CQWRect &client) const;
    virtual std::vector<CQWRect> PrintLayout(const CQWRect &page) const;

    // ---- state
    int TemplateId() const { return m_templateId; }
    int IsTableShown() const { return m_table; }
    int IsInitialised() const { return m_initialised; }
    int GetShowPercentiles() const { return m_showPercentiles; }
    COLORREF GetGenderColor() const { return m_genderColor; }
    CZovTableListCtrl *GetTable() const { return m_list; }
    int RowCount() const;
    int GetChartCount() const { return m_chartCount; }
    // The holder in a slot, or null for an empty slot or a slot outside 0 .. 3.
    CChartWrapper *GetChart(int slot) const;
    // Where the pane's notices go (none by default).
    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }
    // The program's global calculator (not owned): its members go to the charts, and its
    // data folder is where the charts read their files unless SetDataPath names another.
    void SetCalculator(CGeneralCalculateObj *calculator) { m_calculator = calculator; }
    CGeneralCalculateObj *Calculator() const { return m_calculator; }
    void SetDataPath(const QString &path) { m_dataPath = path; }
    QString DataPath() const;

    // ---- table conventions
    // "%.2f" of the age in years (days / 30.4375 months, / 12); empty for a missing age.
    static QString AgeYearsText(double ageDays);
    // "m/d/yyyy" for a valid date after 1900, otherwise empty.
    static QString TestDateText(const QDate &date);
    static bool IsValidTestDate(const QDate &date);
    static double AgeMonths(double ageDays) { return ageDays / 30.4375; }

protected:
    // ---- what a pane adds
    // Its columns and the charts it shows before any person is loaded.
    virtual void OnInitDialog();
    // Chooses (creates, keeps or replaces) the charts for the person; current is the
    // person's current entry.
    virtual void ChooseCharts(CPersonItemData &person, CEntryItemData &current);
    // One entry's points on every chart in use and its table row.
    virtual void AddEntry(const CEntryItemData &entry, int weightFlag, int lengthFlag);

    // ---- helpers of the panes
    void SetGenderColor(int gender);
    // Right-aligned columns with the pane's texts and widths; sets the table's column count.
    void SetColumns(const std::vector<std::pair<QString, int>> &columns);
    // Appends a row whose first cells are the age in years and the test date; its item data
    // is its own index. Returns the row.
    int AppendRow(const CEntryItemData &entry);
    // Appends one point of the entry (age; test date when valid) to the holder; returns its
    // index (-1 on an empty holder).
    static int AddEntryPoint(CChartWrapper &chart, const CEntryItemData &entry);
    // A holder of the kind for the gender, set up in the holder's calling order: folders,
    // gender, curves, calculators.
    std::unique_ptr<CChartWrapper> MakeChart(int kind, int gender) const;
    // Keeps the slot's holder when it has the kind and gender, else replaces it by MakeChart.
    CChartWrapper *EnsureChart(int slot, int kind, int gender);
    // Puts a holder into a slot (deleting the one there); slots outside 0 .. 3 are ignored.
    void SetChart(int slot, std::unique_ptr<CChartWrapper> chart);
    // The number of slots in use, kept within 0 .. 4.
    void SetChartCount(int count);
    void DeleteCharts();
    // Empties the points of every holder in use.
    void ClearChartData();

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void LayoutTable();

    int m_templateId;
    CZovTableListCtrl *m_list = nullptr;
    std::array<std::unique_ptr<CChartWrapper>, kMaxCharts> m_charts;
    int m_chartCount = 0;
    int m_table = 0;
    int m_initialised = 0;
    COLORREF m_genderColor = kMaleRuleColor;
    int m_showPercentiles = 0;
    CMessageSink *m_sink = nullptr;
    CGeneralCalculateObj *m_calculator = nullptr;
    QString m_dataPath;
};
