#pragma once
// The names the "Search" dialog hands to the record list (both may be empty).

#include <QString>

struct CSearchState
{
    QString m_strFirstName;
    QString m_strLastName;
};
