#pragma once
// The life counter: `lives` goes down by one at each game start, never below 0, and is saved and
// announced after every change. Nothing is refused at 0; the count is only kept.
#include "engine/display/node.hpp"

class ProjectEvent;

class manager_lives : public engine::node {
protected:
    void on_added_to_stage() override;

private:
    static void handle(const ProjectEvent& e);
};
