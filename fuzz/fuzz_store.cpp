// The progress store opened on any bytes: it loads, is moved aside or plays on in memory, reads
// and writes a save point, and never loses what it was told to keep in memory.
#include <cstdint>
#include <string>

#include "fuzz_files.hpp"
#include "platform/store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = hk::fuzz::scratch() / "progress.db";
    hk::fuzz::writeBytes(file, data, size);
    {
        hk::SqliteStore::Options options;
        options.openBusySeconds = 0;
        options.writeBusySeconds = 0;
        options.lifetimeLock = false;
        hk::SqliteStore store(file.string(), options);
        (void)store.getText("savemoney");
        (void)store.getInt("saveenery");
        (void)store.hasKey("savetool3");
        store.begin();
        store.setText("savemoney", "1234");
        for (const char* key : {"saveenery", "savetool1", "savetool6", "saveluckdrawi"})
            store.setInt(key, 7);
        store.commit();
        if (store.getText("savemoney") != "1234" || store.getInt("saveenery") != 7)
            __builtin_trap();
    }
    hk::fuzz::emptyScratch();
    return 0;
}
