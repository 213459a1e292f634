#pragma once
// The "Standard Growth Chart" pane: a standard list, a chart list and the selected chart with
// the current person. Until the full-page charts exist, the chart area names the chart and
// the person in place of the drawing.

#include <QString>
#include <QWidget>

class CMessageSink;
class CPersonItemData;
class QComboBox;
class QLabel;

class CGraphWnd : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 140;

    explicit CGraphWnd(QWidget *parent = nullptr);
    ~CGraphWnd() override;

    // Makes the pane a child of `parent` (hidden) and fills its lists and first chart.
    bool Create(QWidget *parent);
    void SetUnits(int lengthFlag, int weightFlag);
    // Nothing when `standard` is current; else selects it and rebuilds the chart list.
    void SetStandard(int standard);
    void SetPerson(CPersonItemData *person);
    void PrintChart();
    void SaveBitmap(const QString &path);

    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }
    int GetStandard() const { return m_standard; }
    int GetLengthUnit() const { return m_lengthUnit; }
    int GetWeightUnit() const { return m_weightUnit; }
    CPersonItemData *GetPerson() const { return m_person; }
    QComboBox *StandardList() const { return m_standardList; }
    QComboBox *ChartList() const { return m_chartList; }
    // The charts a standard offers, in list order.
    static QStringList ChartNames(int standard);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillChartList();
    void UpdateChartText();
    void OnStandardSelected(int index);

    CMessageSink *m_sink = nullptr;
    CPersonItemData *m_person = nullptr;
    QComboBox *m_standardList;
    QComboBox *m_chartList;
    QLabel *m_chart;
    int m_standard = 0;
    int m_lengthUnit = 1;
    int m_weightUnit = 1;
};
