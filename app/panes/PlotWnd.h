#pragma once
// The window the trend plot lives in: it paints the plot tile, lets the user select, move and
// resize it with the mouse and open its settings with a double-click, passes the tile's data
// questions on to its parent (the Plot pane), keeps the tile's rectangle and look between runs
// in "plotsettings.dat", and prints the plot.

#include "panes/KpTrackerGraph.h"
#include "panes/PlotVariables.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class QPaintDevice;
class QPrinter;

class CPlotWnd : public QWidget, public CPlotDataSource
{
    Q_OBJECT
public:
    static constexpr int kTemplateId = 160;
    static constexpr int kLeftMargin = 72;
    static constexpr int kRightMargin = 62;
    static constexpr int kTopMargin = 40;
    static constexpr int kBottomMargin = 80;
    // The settings file: the tile's 48 tracker bytes and its 136 bytes of plot settings.
    static constexpr int kSettingsFileSize = 184;
    static const char *SettingsFileName() { return "plotsettings.dat"; }

    explicit CPlotWnd(QWidget *parent = nullptr);
    // Writes the settings file once the window was created.
    ~CPlotWnd() override;

    // Makes the window a child of `parent`, becomes the tile's owner and loads the settings
    // file (the user's copy, else the program folder's); without one the tile takes the plot
    // rectangle.
    bool Create(QWidget *parent);
    // Where the settings file is kept: the user's data folder (written) and the program
    // folder (read only when the user has no copy). Call before Create. Empty folders mean
    // the user's application data folder and the running program's folder.
    void SetSettingsFolders(const QString &userFolder, const QString &programFolder);
    void SetProgramFolder(const QString &programFolder) { m_programFolder = programFolder; }
    QString UserFolder() const;
    QString UserSettingsPath() const;
    QString ProgramSettingsPath() const;

    // Places the window and gives the tile the new plot rectangle at once, shown or not.
    void MoveWindow(const QRect &geometry);
    // The client rectangle less the margins.
    CQWRect GetPlotRect() const;
    CKpTrackerGraph &Tile() { return m_tile; }
    bool IsInitialised() const { return m_initialised; }

    // The print dialog (one page), then the plot on the printer; nothing when cancelled.
    void PrintPlot();
    // The plot on an already set-up printer as one page of a document named "test".
    bool PrintOn(QPrinter &printer);
    // The printed page's drawing on any device: the printer mapping, scaled down further
    // when the window would not fit on the page.
    void PrintPage(QPainter &painter, const QPaintDevice &device);
    // Asks for the printer; tests answer without a dialog. By default the print dialog.
    std::function<bool(QPrinter &)> m_askPrinter;

    // The tile's saved image (184 bytes).
    QByteArray SettingsImage();
    // Takes a saved image into the tile when it is one: exactly 184 bytes, 19 colours and
    // values in range. Anything else leaves the tile as it is and returns false.
    bool ApplySettingsImage(const QByteArray &image);
    // Writes the image to the user's folder (atomically); false when it could not be written.
    bool SaveSettingsFile();

    // The tile's questions, passed on to the parent (nothing when it is no data source).
    void OnPlotGetAxes(int &xVariable, std::uint32_t &yMask) override;
    const CGraphDataArray *OnPlotGetData() override;
    void OnPlotGetSeriesRanges(const double *&minimum, const double *&maximum) override;
    void OnPlotGetValueRange(double &minimum, double &maximum) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    CPlotDataSource *ParentSource() const;
    void LoadSettingsFile();

    CKpTrackerGraph m_tile;
    QString m_userFolder;
    QString m_programFolder;
    bool m_initialised = false;
};
