// Axis values of the charts, kept apart from drawing: the pixel rows or columns of a grid
// walked at a fractional pitch, and the mapping of a value to a pixel with the charts'
// rounding rule. Both are plain values that tests check as numbers.
#pragma once

#include "QWDraw.h"

#include <vector>

// The pixel positions of count steps of a fractional pitch from a start pixel, the fractions
// carried so that they add up to whole pixels: At(0) is the start, At(k) the k-th step.
class CQWSteps
{
public:
    CQWSteps(int start, double pitch, int count)
    {
        m_positions.reserve(count > 0 ? count + 1 : 1);
        m_positions.push_back(start);
        int position = start;
        double carry = 0;
        for (int k = 1; k <= count; ++k) {
            QWNextLabel(position, pitch, QWTrunc(pitch), carry);
            m_positions.push_back(position);
        }
    }
    int Count() const { return int(m_positions.size()) - 1; }
    int At(int k) const { return m_positions[std::size_t(k)]; }
    const std::vector<int>& Positions() const { return m_positions; }

private:
    std::vector<int> m_positions;
};

// One grid line or tick of an axis: its step number, its pixel, what is drawn there and the
// label written at it (empty for none).
struct CQWTick
{
    enum Kind {
        Minor, // a full line in the light pen
        Major, // a full line in the line pen
        Short, // a short tick in the line colour
        Edge,  // no line (the frame stands there), a label only
        BothTicks, // short ticks in the line colour at both ends of the line
        TopTick,   // a short tick in the line colour at the start of the line only
        BandTick,  // a tick of an eighth of the band's width in the line colour
    };
    int index = 0;
    int position = 0;
    Kind kind = Minor;
    QString label;
};

// The ticks of one axis, computed before anything is drawn.
using CQWAxisTicks = std::vector<CQWTick>;

// Maps a value linearly onto a pixel span: value v0 at the origin pixel, v1 at origin + length.
// The offset ((v - v0) x length / (v1 - v0)) moves to the next pixel only when its fraction
// exceeds 0.5; values beyond the span are not clamped.
class CQWLinearMap
{
public:
    CQWLinearMap() = default;
    CQWLinearMap(double v0, double v1, int origin, int length) : m_v0(v0), m_v1(v1), m_origin(origin), m_length(length) {}

    double Offset(double v) const { return (v - m_v0) * m_length / (m_v1 - m_v0); }
    int PixelOffset(double v) const { return QWRoundPixel(Offset(v)); }
    int ToPixel(double v) const { return m_origin + PixelOffset(v); }
    int Origin() const { return m_origin; }
    int Length() const { return m_length; }

private:
    double m_v0 = 0;
    double m_v1 = 1;
    int m_origin = 0;
    int m_length = 0;
};
