#include "platform/base/LastError.h"

#include <gtest/gtest.h>

#include <thread>

TEST(LastError, EachThreadKeepsItsOwn) {
    SetLastError(ERROR_ALREADY_EXISTS);
    DWORD seenByOther = 1;
    std::thread other([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_TIMEOUT);
    });
    other.join();
    EXPECT_EQ(seenByOther, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

TEST(LastError, StatusConversion) {
    struct Case {
        DWORD error;
        HRESULT status;
    };
    const Case cases[] = {
        {ERROR_SUCCESS, S_OK},
        {ERROR_FILE_NOT_FOUND, static_cast<HRESULT>(0x80070002u)},
        {ERROR_INVALID_PARAMETER, E_INVALIDARG},
        {ERROR_TIMEOUT, static_cast<HRESULT>(0x800705B4u)},
        {0x12345678u, static_cast<HRESULT>(0x80075678u)},  // only the low word is kept
        {0x80004005u, E_FAIL},                             // a status already stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HRESULT_FROM_WIN32(c.error), c.status) << c.error;
    }
}
