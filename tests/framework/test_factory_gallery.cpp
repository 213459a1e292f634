// The gallery of every chart id: each chart made by the factory for a boy and a girl with a
// sample person whose ages fit the chart, written as its page image (and as its tiles where
// the chart draws one) into the build tree's gallery folder as id_NN_boy.png, id_NN_girl.png,
// id_NN_boy_tile.png ..., with an index.html that shows them in a grid with id and class.
#include "GrowthChartObjFactory.h"
#include "WHOGrowthChartObj.h"

#include "helper_chart_samples.h"
#include "helper_gallery.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The suffix does double duty: it ends the file name as it stands, and with its underscores turned
// into spaces it becomes part of the caption.
struct Tile
{
    int style;
    const char* suffix;
};

// The tiles of the charts that draw one through their chart style.
std::vector<Tile> TilesOf(long id)
{
    if (id == 33 || id == 34)
        return {{CHART_STYLE_TILE | CHART_STYLE_LENGTH, "tile_length"}, {CHART_STYLE_TILE | CHART_STYLE_WEIGHT, "tile_weight"}};
    if (id >= 35 && id <= 39)
        return {{CHART_STYLE_TILE, "tile"}};
    // An empty list means a page image only, because the test's loop over the tiles then does
    // nothing.
    return {};
}

// The file is a bare name without a folder. The index lies in the same folder as the pictures, so
// the name works directly as a link there.
struct Written
{
    QString file;
    QString caption;
};

struct GalleryRow
{
    long id;
    QString className;
    std::vector<Written> images;
};

// Builds a new chart for each picture, so that no style or data carries over from page to tile.
// The pointer owns what the factory returns and is used at once without a test, so the id has to
// be one the factory can make. The style goes in before the sample person is added.
std::unique_ptr<CGrowthChartObj> MakeChart(long id, long sex, samples::Calculators& calcs, int style)
{
    std::unique_ptr<CGrowthChartObj> chart(CGrowthChartObjFactory::CreateCGrowthChartObj(id));
    samples::Prepare(*chart, sex, calcs, style);
    samples::AddSamplePerson(*chart, id);
    chart->SetConnDataFlag(1);
    return chart;
}

// The page as the chart saves it: the landscape WHO page or the portrait one.
QImage PageImage(CGrowthChartObj& chart)
{
    // The landscape page is reached through the WHO class, so the type is asked for at run time
    // and a new WHO chart needs no change here. Each kind has its own width, 1190 or 850 pixels.
    if (auto* who = dynamic_cast<CWHOGrowthChartObj*>(&chart)) {
        who->SetImageWidth(1190);
        return who->RenderLandscapeImage();
    }
    chart.SetImageWidth(850);
    return chart.RenderImage();
}

QString HtmlEscaped(const QString& s)
{
    return s.toHtmlEscaped();
}

// Returns false if the file can't be opened, and replaces an older index completely. Class names
// and captions are escaped; file names go in as they are, since the test builds them from letters,
// digits, underscores and a dot.
bool WriteIndex(const QString& path, const std::vector<GalleryRow>& rows)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>NovaGauge chart gallery</title>\n"
           "<style>body{font-family:sans-serif;margin:16px}"
           ".grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(360px,1fr));gap:16px}"
           ".chart{border:1px solid #ccc;padding:8px}.chart h2{font-size:15px;margin:0 0 6px}"
           ".images{display:flex;flex-wrap:wrap;gap:6px}figure{margin:0;width:170px}"
           "figure img{width:170px;border:1px solid #eee}figcaption{font-size:12px;text-align:center}"
           "</style></head><body>\n<h1>NovaGauge chart gallery: every chart id</h1>\n"
           "<p>Each chart made by the chart factory, for a boy and a girl with a sample person.</p>\n"
           "<div class=\"grid\">\n";
    for (const GalleryRow& row : rows) {
        out << "<section class=\"chart\" id=\"id" << row.id << "\"><h2>id " << row.id << " &middot; <code>"
            << HtmlEscaped(row.className) << "</code></h2><div class=\"images\">\n";
        for (const Written& w : row.images)
            out << "<figure><a href=\"" << w.file << "\"><img src=\"" << w.file << "\" alt=\"" << HtmlEscaped(w.caption)
                << "\"></a><figcaption>" << HtmlEscaped(w.caption) << "</figcaption></figure>\n";
        out << "</div></section>\n";
    }
    out << "</div>\n</body></html>\n";
    return out.status() == QTextStream::Ok && f.flush();
}

TEST(FactoryGallery, EveryIdForABoyAndAGirlWithAnIndex)
{
    ASSERT_TRUE(QDir().mkpath(GalleryFolder()));
    const QDir gallery(GalleryFolder());
    // Made once and shared by all charts of the run. It is declared outside the loop, so it
    // outlives every chart that is prepared with it.
    samples::Calculators calcs;
    std::vector<GalleryRow> rows;
    for (long id = 1; id <= CGrowthChartObjFactory::LastChartId; ++id) {
        // Adds the id to each failure message in this round, as the checks below don't name it
        // themselves.
        SCOPED_TRACE(id);
        GalleryRow row{id, {}, {}};
        // Pads to two digits so that the files sort by id: 7 gives "id_07_" and 33 gives "id_33_".
        const QString stem = QStringLiteral("id_%1_").arg(id, 2, 10, QLatin1Char('0'));
        // The number is the sex code the chart takes, and the word goes into file names and
        // captions.
        for (const auto& [sex, who] : {std::pair{1L, "boy"}, std::pair{2L, "girl"}}) {
            auto page = MakeChart(id, sex, calcs, CHART_STYLE_PAGE);
            // Set afresh for each sex, so the row ends up with the girl's value. The type is added
            // when it isn't 0, which tells apart charts that share a class.
            row.className = samples::ClassName(*page);
            if (page->GetType() != 0)
                row.className += QStringLiteral(", type %1").arg(page->GetType());
            const QImage image = PageImage(*page);
            ASSERT_FALSE(image.isNull());
            const QString file = stem + QLatin1String(who) + QStringLiteral(".png");
            ASSERT_TRUE(image.save(gallery.filePath(file)));
            row.images.push_back({file, QLatin1String(who)});
            for (const Tile& t : TilesOf(id)) {
                auto tile = MakeChart(id, sex, calcs, t.style);
                // The image must be filled first because its pixels start out undefined, and the
                // tile may not paint all of them.
                QImage small(460, 380, QImage::Format_RGB32);
                small.fill(Qt::white);
                tile->Render(small, CQWRect(0, 0, small.width(), small.height()));
                // For id 33 this gives "id_33_boy_tile_length.png", with the caption "boy tile
                // length".
                const QString tileFile = stem + QLatin1String(who) + QLatin1Char('_') + QLatin1String(t.suffix) +
                                         QStringLiteral(".png");
                ASSERT_TRUE(small.save(gallery.filePath(tileFile)));
                row.images.push_back({tileFile, QLatin1String(who) + QLatin1Char(' ') +
                                                    QString::fromLatin1(t.suffix).replace(QLatin1Char('_'), QLatin1Char(' '))});
            }
        }
        rows.push_back(row);
    }
    const QString index = gallery.filePath(QStringLiteral("index.html"));
    ASSERT_TRUE(WriteIndex(index, rows));

    // the index shows every id's pictures, each of them present
    QFile f(index);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    for (const GalleryRow& row : rows)
        for (const Written& w : row.images) {
            // These don't stop at the first failure, so one run lists all the pictures that are
            // missing from the page or the folder.
            EXPECT_TRUE(html.contains(QStringLiteral("src=\"%1\"").arg(w.file))) << w.file.toStdString();
            EXPECT_TRUE(gallery.exists(w.file)) << w.file.toStdString();
        }
    // Ids run from 1 to LastChartId with one row each, so the counts must match.
    EXPECT_EQ(rows.size(), size_t(CGrowthChartObjFactory::LastChartId));
}

} // namespace
