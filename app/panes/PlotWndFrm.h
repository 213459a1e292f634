#pragma once
// The "Plot" pane: the trend of a person's entries over time. Until the plot engine is
// wired, it shows the person and one row per plot record.

#include <QString>
#include <QWidget>

class CMessageSink;
class CPersonItemData;
class CZovTableListCtrl;
class QLabel;

class CPlotWndFrm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 161;

    explicit CPlotWndFrm(QWidget *parent = nullptr);
    ~CPlotWndFrm() override;

    // Makes the pane a child of `parent` (hidden) and reads its series settings.
    bool Create(QWidget *parent);
    void LoadPerson(CPersonItemData *person);
    void SaveBitmap(const QString &path);
    void PrintPlot();
    // Writes the series settings (also done when the pane is destroyed).
    void SaveSettings();

    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }
    int RecordCount() const;
    QString PersonText() const;
    quint32 m_genderBoxes = 0; // PLOTGMF
    quint32 m_xVariable = 0;   // PLOTGBX
    quint32 m_ySeries = 0;     // PLOTGBY

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CMessageSink *m_sink = nullptr;
    QLabel *m_person;
    CZovTableListCtrl *m_records;
    bool m_created = false;
};
