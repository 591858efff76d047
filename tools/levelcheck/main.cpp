// vallorn-levelcheck DATADIR LEVEL...: runs the level test on each level and
// prints its messages; exits with 1 when a level has findings. The levels are
// not changed.
#include "level_test.h"

#include "text/cp1252.h"
#include "text/errors.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vallorn-levelcheck DATADIR LEVEL...\n");
        return 2;
    }
    int status = 0;
    try {
        const auto tables = vallorn::LevelTestTables::load(argv[1]);
        for (int i = 2; i < argc; ++i) {
            vallorn::LevelDocument level;
            level.LoadFromFile(argv[i]);
            std::printf("%s:\n", argv[i]);
            try {
                const auto messages = vallorn::runLevelTest(level, tables);
                for (const auto& m : messages)
                    std::printf("  %s\n", vallorn::text::cp1252ToUtf8(m).c_str());
                if (!vallorn::levelTestPassed(messages)) status = 1;
            } catch (const vallorn::VallornError& e) {
                std::printf("  %s\n", vallorn::text::cp1252ToUtf8(e.what()).c_str());
                status = 1;
            }
        }
    } catch (const vallorn::VallornError& e) {
        std::fprintf(stderr, "vallorn-levelcheck: %s\n", vallorn::text::cp1252ToUtf8(e.what()).c_str());
        return 2;
    }
    return status;
}
