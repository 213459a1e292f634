// Drawing speed of every full-page chart the factory makes: a boy's chart, curves loaded, a
// ten-visit sample person with percentile texts, drawn onto an 850 x 1100 image. "Draw" is a
// repaint (the points' percentiles already known); "FirstDraw" is the first drawing after the
// person is put on the chart, when the percentiles are still to be computed.
#include "GrowthChartObjFactory.h"

#include "helper_chart_samples.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>

namespace {

const CQWRect kPage(0, 0, 850, 1100);

samples::Calculators& SharedCalculators()
{
    static samples::Calculators calcs;
    return calcs;
}

std::unique_ptr<CGrowthChartObj> ReadyChart(long id)
{
    std::unique_ptr<CGrowthChartObj> chart(CGrowthChartObjFactory::CreateCGrowthChartObj(id));
    samples::Prepare(*chart, 1, SharedCalculators());
    samples::AddSamplePerson(*chart, id, 10);
    return chart;
}

void Draw(benchmark::State& state, long id)
{
    auto chart = ReadyChart(id);
    QImage image(kPage.right, kPage.bottom, QImage::Format_RGB32);
    image.fill(Qt::white);
    chart->Render(image, kPage); // the percentiles of the points, once
    for (auto _ : state) {
        image.fill(Qt::white);
        chart->Render(image, kPage);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void FirstDraw(benchmark::State& state, long id)
{
    auto chart = ReadyChart(id);
    QImage image(kPage.right, kPage.bottom, QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        chart->RemoveAllCommData();
        samples::AddSamplePerson(*chart, id, 10);
        image.fill(Qt::white);
        state.ResumeTiming();
        chart->Render(image, kPage);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (long id = 1; id <= CGrowthChartObjFactory::LastChartId; ++id) {
        const std::string name = (id < 10 ? "id_0" : "id_") + std::to_string(id);
        benchmark::RegisterBenchmark(("Draw/" + name).c_str(), Draw, id)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("FirstDraw/" + name).c_str(), FirstDraw, id)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
