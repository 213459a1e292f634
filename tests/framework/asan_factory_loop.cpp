// Every chart id created by the factory, readied, given a sample person, drawn, hit-tested and
// deleted through its base pointer, for a boy and a girl and for each style the chart draws,
// with the chart library compiled under AddressSanitizer: a leak or an invalid access ends the
// run with the sanitizer's report and a failing exit code.
#include "GrowthChartObjFactory.h"

#include "helper_chart_samples.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    samples::Calculators calcs;
    int failures = 0;
    int drawn = 0;
    // ids 0 and 40 stand for the ids without a chart of their own
    for (long id = 0; id <= CGrowthChartObjFactory::LastChartId + 1; ++id)
        for (long sex : {1L, 2L})
            for (int style : {CHART_STYLE_PAGE, CHART_STYLE_TILE, CHART_STYLE_TILE | CHART_STYLE_WEIGHT}) {
                CGrowthChartObj* chart = CGrowthChartObjFactory::CreateCGrowthChartObj(id);
                if (!chart) {
                    std::fprintf(stderr, "no chart for id %ld\n", id);
                    ++failures;
                    continue;
                }
                samples::Prepare(*chart, sex, calcs, style);
                samples::AddSamplePerson(*chart, id);
                QImage image(850, 1100, QImage::Format_RGB32);
                image.fill(Qt::white);
                chart->Render(image, CQWRect(0, 0, image.width(), image.height()));
                for (int y = 100; y < 1100; y += 97)
                    for (int x = 50; x < 850; x += 89) {
                        chart->IsADataPosition(x, y);
                        chart->GetPercentileAtPosition(x, y);
                    }
                chart->RemoveAllCommData();
                chart->Render(image, CQWRect(0, 0, image.width(), image.height()));
                delete chart;
                ++drawn;
            }
    std::printf("%d charts created, drawn and deleted\n", drawn);
    return failures == 0 ? 0 : 1;
}
