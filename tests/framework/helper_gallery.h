// The gallery: every chart drawn once with a sample person into the build tree's gallery
// folder (build/gallery/NAME.png), so anyone can look at it. Header-only, so that the tests
// of other folders include it as "../framework/helper_gallery.h".
#pragma once

#include "CalculateObj.h"
#include "GrowthChartObj.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QString>

inline QString GalleryFolder()
{
    return QDir::cleanPath(QStringLiteral(NG_TEST_PROGRAM_DIR "../gallery"));
}

// Puts a sample person on the chart: a named boy with visits from birth to 3 years (infant)
// or from 2 to 19 years, weight, length or stature, head circumference and a few comments.
inline void AddSamplePerson(CGrowthChartObj& chart, bool infant)
{
    chart.SetFirstName(QStringLiteral("Sam"));
    chart.SetLastName(QStringLiteral("Rivera"));
    chart.SetRecordID(1042);
    chart.SetMotherStature(164.5f);
    chart.SetFatherStature(178);
    chart.SetGest(39);
    struct Visit
    {
        float months, kg, cm, head;
        const char* comment;
    };
    static const Visit babies[] = {{0, 3.4f, 50, 34.5f, "birth"}, {2, 5.6f, 58, 39, ""},
                                   {6, 7.9f, 67, 43.5f, "solids"}, {12, 9.8f, 75.5f, 46, ""},
                                   {18, 11.1f, 82, 47.5f, "walking"}, {24, 12.3f, 87.5f, 48.5f, ""},
                                   {33, 13.9f, 94.5f, 49.5f, "check-up"}};
    static const Visit children[] = {{30, 13.8f, 91, -1, "first visit"}, {48, 16.9f, 103.5f, -1, ""},
                                     {66, 21.5f, 115, -1, ""},          {90, 29.5f, 129, -1, "sports"},
                                     {120, 41, 142, -1, "diet advice"},  {150, 52, 158, -1, ""},
                                     {186, 68, 174, -1, "follow-up"}};
    const QDate born(2012, 1, 12);
    for (const Visit& v : infant ? babies : children)
        chart.AddDataWithComments(v.months, v.kg, v.cm, v.head,
                                  double(born.addMonths(int(v.months)).toJulianDay() - 2415019),
                                  QString::fromLatin1(v.comment));
}

// Draws the chart as its saved image with percentile texts and joined points and writes it
// as GalleryFolder()/name.png; false when the file could not be written.
inline bool WriteToGallery(CGrowthChartObj& chart, const QString& name)
{
    CalculateObj calc;
    calc.SetDataPath(QStringLiteral(NG_TEST_DATA_DIR "standard/"));
    CalculateObj* previous = chart.GetCalculateObj();
    if (!previous)
        chart.SetCalculateObj(&calc);
    chart.SetShowPercentileFlag(1);
    chart.SetConnDataFlag(1);
    const QImage image = chart.RenderImage();
    chart.SetCalculateObj(previous);
    return QDir().mkpath(GalleryFolder()) && image.save(GalleryFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
