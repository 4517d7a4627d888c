#pragma once
// A fresh folder under the system's temporary folder for one benchmark, removed at its end.
#include <cstdlib>
#include <filesystem>
#include <string>

struct bench_dir {
    std::string path;
    bench_dir() {
        std::string t = (std::filesystem::temp_directory_path() / "wendrake-bench-XXXXXX").string();
        if (char* p = ::mkdtemp(t.data())) path = p;
    }
    ~bench_dir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    bench_dir(const bench_dir&) = delete;
    bench_dir& operator=(const bench_dir&) = delete;
};
