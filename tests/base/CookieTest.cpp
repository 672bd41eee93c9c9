#include <gmock/gmock.h>

#include "base/net/ZRHttpCookie.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing;
using namespace zr::autonetwork;

TEST(CookieFile, ReadsSoundLinesAndWritesThemBack) {
    const TempFolder folder;
    ZRHttpCookie store;
    store.setCookieFileName(folder.write("cookies",
                                         "# a\tcomment\twith\tas\tmany\ttabs\ttoo\n\n"
                                         "#HttpOnly_.a.example\tTRUE\t/\tFALSE\t0\tid\t7\n"
                                         "short.example\tTRUE\t/\tFALSE\t0\tid\n"
                                         "b.example\tFALSE\t/p\tTRUE\t99\tempty\t\n"));
    store.readFile();
    ZRCookiesInfo first{"a.example", true, "/", false, "id", "7", "0"};
    const ZRCookiesInfo second{"b.example", false, "/p", true, "empty", "", "99"};
    EXPECT_THAT(store.getCookies(), ElementsAre(first, second));
    EXPECT_THAT(store.getMatchCookie("https://www.b.example/x"), Pointee(second));
    EXPECT_EQ(store.getMatchCookie("https://c.example/"), nullptr);

    first.name = "other";
    store.updateOrAddCookie(&first);
    first.domain = "c.example";
    store.updateOrAddCookie(&first);
    store.writeFile();
    EXPECT_THAT(folder.read("cookies"), AllOf(StartsWith("# Netscape HTTP Cookie File\n"),
                                              EndsWith("\n\na.example\tTRUE\t/\tFALSE\t0\tother\t7\n"
                                                       "b.example\tFALSE\t/p\tTRUE\t99\tempty\t\n"
                                                       "c.example\tTRUE\t/\tFALSE\t0\tother\t7\n")));
}

}  // namespace
