/*
 * Checks two kinds of state shared between threads: the reference count of an object and the
 * stored settings. In both tests a second thread runs the same work as the main one, and the
 * result is read after the join.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/XmlDefault.h"
#include "base/ZRRef.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(ZRRef, IsDeletedOnceByWhicheverThreadReleasesLast) {
    struct Counted : zr::ZRRef {
        explicit Counted(int& deletions) : deletions(deletions) {}
        ~Counted() override { ++deletions; }
        int& deletions;
    };
    int deletions = 0;
    auto* object = new Counted(deletions);
    const auto useAndLetGo = [object] {
        for (int i = 0; i < 10000; ++i) {
            object->retain();
            object->release();
        }
        object->release();
    };
    // Each thread needs its own reference before the other starts. The count is then 2, and the
    // two final releases bring it to 0.
    object->retain();
    std::thread other(useAndLetGo);
    useAndLetGo();
    other.join();
    EXPECT_EQ(deletions, 1);
}

TEST(XmlDefault, LosesNoChangeBetweenTwoThreads) {
    const WritableFolder folder;
    const auto count = [](const char* key) {
        XmlDefault* store = XmlDefault::getInstance();
        for (int i = 0; i < 20; ++i) store->setIntegerForKey(key, store->getIntegerForKey(key) + 1);
    };
    std::thread other(count, "theirs");
    count("ours");
    other.join();

    // Dropping the instance makes the next one read the stored values, so a change lost in saving
    // would show as less than 20.
    XmlDefault::destroyInstance();
    EXPECT_EQ(XmlDefault::getInstance()->getIntegerForKey("ours"), 20);
    EXPECT_EQ(XmlDefault::getInstance()->getIntegerForKey("theirs"), 20);
}

}  // namespace
