#pragma once
// The Individual Report: one HTML page showing one measurement entry (personal details,
// measures with percentiles, blood pressures, lipids, heart-attack risk and notes). The page
// is a copy of a head template ("boyh.htm" / "girlh.htm" from the program's data folder)
// with the body appended, written in UTF-8 to the user's writable data folder.
//
// One writer per report: create (CreateReportObj), fill the public inputs, OpenReport,
// WritePersonalInformation, WritePersonalDetails, WriteBody. Every text that came from the
// user is HTML-escaped here. CReportCDCObj and CReportWHOObj add the percentile rows and
// notes of their growth standards.

#include "entry/evaluation/NutritionStatusObj.h"
#include "entry/evaluation/Resultdata.h"

#include <QString>

#include <memory>

class CMessageSink;
class CZScoreSource;
class QFile;

class CReportObj
{
public:
    // The calculator converts z-scores to percentiles and serves the nutrition evaluator.
    explicit CReportObj(CZScoreSource &calculator);
    virtual ~CReportObj();
    CReportObj(const CReportObj &) = delete;
    CReportObj &operator=(const CReportObj &) = delete;

    virtual QString GetWeightLine();
    virtual QString GetLengthHeightLine();
    virtual QString GetBMILine();
    virtual QString GetWeightForHeightLine();
    virtual void WriteWaistLines();
    virtual QString GetHeadCircumferenceLine();
    virtual void WriteSystolicLines();
    virtual void WriteDiastolicLines();
    virtual void WriteTriglyceridesLine();
    virtual void WriteTotalCholesterolLine();
    virtual void WriteHDLLine();
    virtual void WriteGlucoseLine();
    virtual void WriteHeartRiskLine();
    virtual void WriteNotesAndClose(const QString &notes);
    virtual QString GetNotes();

    // Where the templates are read from (the program's data folder) and the page is written
    // (by default report.htm in the user's writable data folder); a sink to report a
    // missing template or an unwritable page (none: silent).
    void SetTemplateFolder(const QString &folder) { m_templateFolder = folder; }
    void SetPagePath(const QString &path) { m_pagePath = path; }
    void SetMessageSink(CMessageSink *sink) { m_sink = sink; }
    QString GetPagePath() const { return m_pagePath; }
    static QString DefaultPagePath();

    void SetLabValues(double triglycerides, double hdl, double glucose, double totalCholesterol,
                      int systolic, int diastolic);
    void SetGrowthValues(double weight, double height, double headCircumference, double waist);
    // 1 when the page is open for appending (sex: 1 male, 0 female, other unknown).
    int OpenReport(int sex);
    void WritePersonalInformation(const QString &identifier);
    void WritePersonalDetails(const QString &ageText, const QString &lastName, const QString &firstName,
                              const QString &birthday, const QString &testDate, const QString &race,
                              int smoker, int treatment);
    void WriteBody();
    void PrepareNutritionStatus();
    QString GetChildMetabolicCriteria(int overweight);
    QString GetAdultMetabolicCriteria();
    void WriteText(const QString &text);

    // True once the closing block has been written and the page closed without error.
    bool IsWritten() const { return m_written; }
    int GetSex() const { return m_sex; }

    // Inputs, assigned by the filler before writing.
    int m_lengthUnit = 0;             // 1: lengths in inches
    int m_weightUnit = 0;             // 1: weight in pounds
    int m_labUnitMask = 0;            // set bit = stored in mmol/L: 1 TG, 2 TC, 4 HDL, 8 glucose
    int m_showZ = 0;                  // non-zero: percentile rows show the z-score as well
    int m_standard = 1;               // growth standard 1-5
    int m_systolic = -1, m_diastolic = -1; // mmHg; below 1 missing
    double m_months = 0;
    double m_weight = -1, m_height = -1, m_headCircumference = -1, m_waist = -1;
    double m_triglycerides = -1, m_hdl = -1, m_glucose = -1, m_totalCholesterol = -1;
    _TAGResultdata *m_results = nullptr; // the entry's record, not owned

    static const char *const kCell;   // cell opener
    static const char *const kFont;   // font opener of every body row
    static const char *const kSpacer; // spacer row

protected:
    // One percentile row: `label` is the text before the colon; z shown with the show-z flag.
    QString PercentileRow(const char *label, double z, bool closeFont = true);
    double Percentile(double z);
    std::uint32_t ResultFlags() const { return m_results ? m_results->flags : 0; }
    QString NotesHead();
    QString MetabolicTail();

    CZScoreSource &m_calculator;
    CNutritionStatusObj m_nutrition;
    bool m_nutritionDone = false;

private:
    int AddLabCriteria(QString &list) const;
    void WriteRaw(const QByteArray &bytes);
    void Close();

    std::unique_ptr<QFile> m_file;
    int m_sex = 1;
    QString m_templateFolder;
    QString m_pagePath;
    CMessageSink *m_sink = nullptr;
    bool m_written = false;
    bool m_failed = false;
};

// What the entry pane hands the writer for one report (its dialog fields as typed).
struct CReportPersonFields
{
    int gender = 1;           // 1 male, 0 female, 3 unknown
    QString identifier;
    QString ageText;          // "%d days", "%.2f months" or "%.2f years"
    QString lastName, firstName;
    QString birthday, testDate, race;
    int smoker = 3, treatment = 3; // 1 yes, 0 no, other unknown
    double months = 0;        // 0 when there is no age
};

// The writing pass of the entry pane's report: opens the page for the gender, writes the
// personal blocks, sets the age in months and writes the body. True when the page was
// written completely (the report is then available for saving and printing).
bool WriteReportPage(CReportObj &report, const CReportPersonFields &fields);
