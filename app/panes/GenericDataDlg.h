#pragma once
// The result-pane interface the record list calls: a borderless child pane whose one list
// control (id 1024) is the result table. The five operations below are what the record list
// uses; the base bodies do nothing.

#include <QString>
#include <QWidget>

class CMessageSink;
class CPersonItemData;
class CZovTableListCtrl;

class CGenericDataDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTableId = 1024;

    // `templateId` names the pane's layout (173, 174 or 175); the window appears with Create.
    explicit CGenericDataDlg(int templateId, QWidget *parent = nullptr);
    ~CGenericDataDlg() override;

    // Makes the pane a child of `parent` and builds its table.
    virtual bool Create(int templateId, QWidget *parent);

    // TRUE: the table over the whole pane ("List View"); FALSE: the charts ("Chart View").
    virtual void ShowTable(int table);
    // Rebuilds rows and charts from the person's entry list; nothing for a null person.
    virtual void LoadPerson(CPersonItemData *person, int weightFlag, int lengthFlag);
    // Saves the pane's image as a BMP file; nothing while the table is shown.
    virtual void SaveBitmap(const QString &path);
    virtual void PrintCharts();
    virtual void ShowPercentileLabels(int show);

    int TemplateId() const { return m_templateId; }
    int IsTableShown() const { return m_table; }
    CZovTableListCtrl *GetTable() const { return m_list; }
    // Where the pane's notices go (none by default).
    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void LayoutTable();

    int m_templateId;
    int m_table = 0;
    int m_showPercentiles = 0;
    CZovTableListCtrl *m_list = nullptr;
    CMessageSink *m_sink = nullptr;
};
