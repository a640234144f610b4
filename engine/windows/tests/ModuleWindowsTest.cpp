#include <gtest/gtest.h>

#include <cstring>

#include "engine/windows/Equinox.h"
#include "engine/windows/LDate.h"

namespace {

// The module classes carry their names and an empty table that falls through to CWnd's.
class Probe : public LDate {
  public:
    const AFX_MSGMAP* Map() const { return GetMessageMap(); }
    static const AFX_MSGMAP* BaseMap() { return CWnd::GetThisMessageMap(); }
};

class EquinoxProbe : public Equinox {
  public:
    const AFX_MSGMAP* Map() const { return GetMessageMap(); }
    static const AFX_MSGMAP* BaseMap() { return CWnd::GetThisMessageMap(); }
};

template <typename T>
void ExpectEmptyTableChainedToCWnd(const T& probe) {
    const AFX_MSGMAP* map = probe.Map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->lpEntries[0].handler, nullptr);
    EXPECT_EQ(map->pfnGetBaseMap(), T::BaseMap());
}

TEST(ModuleWindows, RuntimeClassNamesAndEmptyTables) {
    const Probe date;
    EXPECT_STREQ(date.GetRuntimeClass()->m_lpszClassName, "LDate");
    EXPECT_STREQ(RUNTIME_CLASS(LDate)->m_pBaseClass->m_lpszClassName, "CWnd");
    ExpectEmptyTableChainedToCWnd(date);

    const EquinoxProbe equinox;
    EXPECT_STREQ(equinox.GetRuntimeClass()->m_lpszClassName, "Equinox");
    EXPECT_STREQ(RUNTIME_CLASS(Equinox)->m_pBaseClass->m_lpszClassName, "CWnd");
    ExpectEmptyTableChainedToCWnd(equinox);
}

}  // namespace
