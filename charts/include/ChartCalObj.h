// CChartCalObj: base of the polynomial curve calculators of the Down syndrome and
// achondroplasia references. Each curve is a degree-5 polynomial in the normalised age
// t = (age - age min) / (age max - age min), scaled into the calculator's value range; a
// measurement's percentile is interpolated in z between the curves around it.
// Internal to the chart library: the special-condition calculator creates them on the heap,
// the special-population charts embed them by value.
#pragma once

#include <QString>

#include <vector>

class CalculateObj;

class CChartCalObj
{
public:
    static constexpr int kCoefficientsPerCurve = 6;

    CChartCalObj() = default;
    virtual ~CChartCalObj();

    // Builds the calculator's file names from the folder of the standard tables and the
    // sex, reads the coefficients and sets the ranges. The base knows no file.
    virtual void LoadCurveFile(const QString &dataPath);
    // Reads up to `curves` curves of six numbers from the file; a file that does not open
    // changes nothing. Returns whether the file opened.
    virtual bool ReadCoefficients(const QString &file, int curves);
    // The value of a curve at an age of the calculator's axis, or -1 when the curve is not
    // defined there (not loaded, or a second fit it needs is missing).
    virtual double GetCurveValue(int curve, double age);
    // The percentile (0 .. 100) of a measurement at an age, or -1 for no result. The
    // normal table of `normalTable` turns percentiles into z-scores and back.
    virtual double GetValuePercentile(double age, double value, CalculateObj *normalTable);
    // The normalised curve value at t (-1 when no coefficients or the curve is not loaded).
    virtual double EvalCurve(int curve, double t);
    // The curves nearest above and below the value at the age, and the median curve's value;
    // sides without a curve keep the caller's values.
    virtual void FindBoundingCurves(double age, double value, double &pAbove, double &pBelow,
                                    double &vAbove, double &vMedian, double &vBelow);
    virtual int GetCurveCount();
    virtual int GetMedianCurve();
    virtual double GetCurvePercentile(int curve);
    virtual int GetFirstCurve();

    // Whether curve `curve` has a value at normalised age t.
    virtual bool IsCurveDefined(int curve, double t);

    int GetCurvesLoaded() const { return m_curvesLoaded; }
    const std::vector<double> &GetCoefficients() const { return m_coefficients; }

    void SetSex(int sex) { m_sex = sex; }
    int GetSex() const { return m_sex; }
    bool IsBoy() const { return m_sex == 1; }
    void SetValueRange(double min, double max) { m_valueMin = min; m_valueMax = max; }
    void SetAgeRange(double min, double max) { m_ageMin = min; m_ageMax = max; }
    double GetValueMin() const { return m_valueMin; }
    double GetValueMax() const { return m_valueMax; }
    double GetAgeMin() const { return m_ageMin; }
    double GetAgeMax() const { return m_ageMax; }
    void SetCalculatorId(int id) { m_calculatorId = id; }
    int GetCalculatorId() const { return m_calculatorId; }

    // The coefficient file `fileName` of the population folder beside the standard folder:
    // "standard" in the data path's last folder name becomes `population`.
    static QString PopulationFile(const QString &dataPath, const QString &population,
                                  const QString &fileName);
    // The second-fit file of a coefficient file: its name's final ".txt" becomes "_2.txt".
    static QString SecondFitFile(const QString &file);

protected:
    // Plain polynomial of a curve of the main fit (the base evaluation E).
    double BaseEval(int curve, double t) const;
    // Linear start: from a at t = 0 to E(curve, t0) at t0, on the evaluation `eval`.
    template <typename Eval>
    static double LinearStart(Eval eval, double t, double t0, double a)
    {
        return a + t * (eval(t0) - a) / t0;
    }
    // Reads coefficient lines of a file into `target` (6 per curve, up to `curves`
    // curves); returns false when the file does not open, leaving `target` as it was.
    static bool ReadCurveFile(const QString &file, int curves, std::vector<double> &target,
                              int &loaded);
    static double Polynomial(const std::vector<double> &coefficients, int curve, double t);

    std::vector<double> m_coefficients;
    int m_curvesLoaded = 0;
    int m_sex = 1;
    double m_valueMax = 100;
    double m_valueMin = 0;
    double m_ageMax = 100;
    double m_ageMin = 0;
    int m_calculatorId = 0;
};

// A curve calculator whose later ages come from a second polynomial fit, read from the
// coefficient file's "_2.txt" companion.
class CChartCalObjSecondFit : public CChartCalObj
{
public:
    bool ReadCoefficients(const QString &file, int curves) override;

    int GetSecondFitCurves() const { return m_secondCurves; }
    const std::vector<double> &GetSecondFit() const { return m_secondFit; }

protected:
    // Whether the class reads a second fit for the current sex.
    virtual bool UsesSecondFit() { return true; }
    bool HasSecondFit(int curve) const { return curve >= 0 && curve < m_secondCurves; }
    // The second-fit polynomial S(curve, t), or -1 when that curve of it is missing.
    double SecondEval(int curve, double t) const;

    std::vector<double> m_secondFit;
    int m_secondCurves = 0;
};
