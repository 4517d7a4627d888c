#pragma once
// A stand-in for the social network, for a machine that has none: a directory of profiles and
// friendships in one JSON file that the games of the machine share, as they share the cloud store.
//
//   {"profiles": [{"id": "1001", "first_name": "Ann", "email": "ann@example.org",
//                  "picture": "https://example.org/ann.png", "login": "cancel"}],
//    "friendships": [["1001", "1002"]]}
//
// Which profile a game logs in as is a setting. A profile's optional "login" mark, "cancel" or
// "fail", makes its login end that way, as a player closing the login or a refused one would.
// Every profile counts as a player of the game, so the friends request answers all of a profile's
// friends. The invitation dialog lists the directory's other profiles in the game window and
// answers whom the player picked. The file is read afresh at each request, so that profiles that
// another game or the directory command added since are seen; a file that cannot be used is said
// once on stderr and counts as an empty directory. The login is kept between runs in a session
// file, as a phone's client keeps it. Answers come on a later frame, never inside the call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/service_interfaces.hpp"
#include "engine/services/service_overlay.hpp"

namespace engine {

struct social_profile_entry {
    std::string id, first_name, email, picture;
    std::string login;  // "", "cancel" or "fail"
};

struct social_directory_content {
    std::vector<social_profile_entry> profiles;
    std::vector<std::pair<std::string, std::string>> friendships;
    const social_profile_entry* find(const std::string& id) const;
    // The profiles that `id` is friends with, in the order of the friendships, each once.
    std::vector<const social_profile_entry*> friends_of(const std::string& id) const;
};

class local_social_directory : public social_network, public std::enable_shared_from_this<local_social_directory> {
public:
    using defer_fn = std::function<void(std::function<void()>)>;
    // The most profiles the invitation dialog lists; the others are left out.
    static constexpr std::size_t dialog_rows = 8;

    struct options {
        std::string directory_file;                // "": no directory, nobody can log in
        std::string login_as;                      // the profile id this game logs in as; "": none
        std::string session_file;                  // where the login is kept between runs; "": not kept
        defer_fn defer;                            // the frame loop's queue
        std::shared_ptr<service_overlay> overlay;  // where the invitation dialog is drawn
    };

    explicit local_social_directory(options o);

    bool supported() override { return true; }
    void start(const std::string& app_id, bool option) override;
    bool logged_in() override;
    void login(const std::vector<std::string>& permissions, login_fn done) override;
    void graph_request(const std::string& path, const record& params, const std::string& method,
                       answer_fn done) override;
    void dialog(const std::string& kind, const record& params, answer_fn done) override;

    // Reads a directory file: nullopt, with `error` set, when it cannot be used. A missing file
    // is an empty directory.
    static std::optional<social_directory_content> read(const std::string& path, std::string& error);
    // The directory command's two edits; "" on success, otherwise what was wrong. The file is
    // replaced whole, through a temporary file, so that a reader never sees half of it.
    static std::string add_profile(const std::string& path, const social_profile_entry& profile);
    static std::string add_friendship(const std::string& path, const std::string& a, const std::string& b);

private:
    social_directory_content load();
    void answer(answer_fn done, value result);
    void remember_login();

    options o_;
    bool started_ = false;
    std::string me_;  // the profile logged in as; "" before a login
    std::string last_error_;
    int requests_ = 0;
};

}  // namespace engine
