#pragma once
// A picture loader for the tests: every address loads, a frame later, as a plain 100 by 100
// square; the addresses asked for are kept, in order.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/picture_loader.hpp"
#include "engine/runtime.hpp"

namespace test_support {

class square_pictures : public engine::picture_loader {
public:
    void load(const std::string& url, done_fn done) override {
        asked.push_back(url);
        engine::runtime::current().post([done = std::move(done)] {
            engine::pixmap p(100, 100);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) p.at(x, y) = 0xFF3080C0;
            done(std::move(p));
        });
    }
    bool was_asked(const std::string& url) const { return std::find(asked.begin(), asked.end(), url) != asked.end(); }
    std::vector<std::string> asked;
};

}  // namespace test_support
