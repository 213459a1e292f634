#pragma once
// Shows an owner's progress window for the time of a scope and hides it again on every way out,
// through the owner's optional show/hide callback.

#include <functional>

class CProgressShown
{
public:
    explicit CProgressShown(const std::function<void(bool)> &show) : m_show(show)
    {
        if (m_show)
            m_show(true);
    }
    ~CProgressShown()
    {
        if (m_show)
            m_show(false);
    }
    CProgressShown(const CProgressShown &) = delete;
    CProgressShown &operator=(const CProgressShown &) = delete;

private:
    const std::function<void(bool)> &m_show;
};
