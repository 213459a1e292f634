#pragma once
// The program's settings: named numbers and texts in the settings file of
// QSettings("Quarrow", "NGPro50"), group "Settings". Each call opens the store, does its one
// read or write and closes it again; there is no cache. Positions, sizes and unit choices
// pack two 16-bit halves into one number (high << 16 | low).
//
// The stored ODBC password never goes to the settings file: it lives in a password store
// (the desktop keyring), see StoreOdbcPassword.

#include <QString>
#include <QtGlobal>

class CPasswordStore;

// Every setting's name, spelled once. Keys are case-sensitive on this platform.
namespace SettingName {
inline constexpr char WinPos[] = "WinPos";       // high: top, low: left of the main window
inline constexpr char WinSize[] = "WinSize";     // high: height, low: width
inline constexpr char WinSplit[] = "WinSplit";   // high: splitter x, low: record list splitter height
inline constexpr char Units[] = "Units";         // high: 1 inch / 0 cm, low: 1 pound / 0 kg
inline constexpr char OPT1[] = "OPT1";           // high: show z-scores, low: colour panes by gender
inline constexpr char LASTREC[] = "LASTREC";     // reserved, only its default is written
inline constexpr char STARTUP[] = "STARTUP";     // high: reconnect at start-up, low: 1 file / 0 ODBC
inline constexpr char CHARTTYPE[] = "CHARTTYPE"; // growth standard 1-5
inline constexpr char SHOWPERC[] = "SHOWPERC";   // percentile labels on the chart tiles (1/0)
inline constexpr char Filter[] = "Filter";       // the filter definition text
inline constexpr char BDUNIT[] = "BDUNIT";       // lab-unit mask of the blood section
inline constexpr char DATAFILE[] = "DATAFILE";   // full path of the database file
inline constexpr char USERID[] = "USERID";       // ODBC login
inline constexpr char ODBCDSN[] = "ODBCDSN";     // ODBC data source name
inline constexpr char ODBCPW[] = "ODBCPW";       // key of the ODBC password in the password store
inline constexpr char PLOTGMF[] = "PLOTGMF";     // high: plot female box, low: male box
inline constexpr char PLOTGBX[] = "PLOTGBX";     // high: the plot's X variable, low: 0
inline constexpr char PLOTGBY[] = "PLOTGBY";     // bit mask of the plot's Y series
} // namespace SettingName

// The defaults EnsureSettingsKey writes for a fresh user.
inline constexpr quint32 kDefaultWinPos = 0x000A000A;   // left 10, top 10
inline constexpr quint32 kDefaultWinSize = 0x030C0400;  // width 1024, height 780
inline constexpr quint32 kDefaultWinSplit = 0x012C0000; // splitter 300, list splitter 0
inline constexpr quint32 kDefaultUnits = 0x00010001;    // inches and pounds
inline constexpr quint32 kDefaultOPT1 = 0x00010001;     // z-scores shown, gender colours on
inline constexpr quint32 kDefaultLASTREC = 0;
inline constexpr quint32 kDefaultCHARTTYPE = 1;          // CDC
inline constexpr quint32 kDefaultPLOTGBX = 17u << 16;    // X variable 17 (age)

// Packs two 16-bit halves; each half is taken as its low 16 bits.
constexpr quint32 PackSettingWords(int high, int low)
{
    return (quint32(high) & 0xFFFF) << 16 | (quint32(low) & 0xFFFF);
}
constexpr quint16 SettingHighWord(quint32 value) { return quint16(value >> 16); }
constexpr quint16 SettingLowWord(quint32 value) { return quint16(value & 0xFFFF); }

// Creates the settings group with the window and option defaults (WinPos, WinSize, WinSplit,
// Units, OPT1, LASTREC) where a value is missing or not a number. Returns 1 when the group
// was new, else 0. Called once at start-up.
int EnsureSettingsKey();

// Reads a number: 1 and `value` set when present; 0 and `value` untouched when missing.
// `machine` non-zero reads the system-wide settings instead of the user's.
int ReadSettingDword(const QString &name, quint32 &value, int machine = 0);

// Writes a number; returns 0 on success, else the store's error status.
long WriteSettingDword(const QString &name, quint32 value, int machine = 0);

// Reads a text; empty when missing.
QString ReadSettingString(const QString &name, int machine = 0);

// Writes a text in full (a database path may be long); failures are silent.
void WriteSettingString(const QString &name, const QString &value, int machine = 0);

// The ODBC password kept for reconnecting at start-up. Storing an empty password forgets
// the stored one. Returns false when the store could not keep it (no keyring): it is then
// not stored anywhere and the user types it at the next connect.
bool StoreOdbcPassword(CPasswordStore &store, const QString &password);
// The stored ODBC password; empty when none is kept or the store does not answer.
QString ReadOdbcPassword(CPasswordStore &store);
