#include "bot/mission_rules.h"

namespace tf {

MissionRules MissionRules::For(int mission) {
    MissionRules r;
    switch (mission) {
        case 2:
            r.hunt = false;  // the road's guards are no objective: the points are
            break;
        case 3:  // from the ridge with the scoped rifle: runners to the alarm first
            r.canMove = false;
            r.alwaysAim = true;
            r.priority = Priority::NearestBorder;
            r.scopeSteadiness = 0.35f;
            break;
        case 5:  // behind the mounted gun: the one closest to the trench first
            r.canMove = false;
            r.alwaysAim = true;
            r.modeAims = true;
            r.priority = Priority::NearestBorder;
            break;
        case 7:
            r.majorFirst = true;
            r.hunt = false;
            break;
        case 8:  // the closest to the border first
            r.priority = Priority::NearestBorder;
            break;
        case 9:
            r.stealth = true;
            r.patience = kMostPatience;
            break;
        case 10:
            r.majorFirst = false;
            break;
        default:
            break;
    }
    return r;
}

}  // namespace tf
