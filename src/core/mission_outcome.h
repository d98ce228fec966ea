#pragma once
// Where the game reports what decides a mission: a soldier killed, a tank destroyed, the player
// dead, every objective done. The reporters (weapons, enemies, the player's health) sit below
// the missions library that counts and ends missions, so they call these entry points and the
// missions library installs the handlers at registration. Without handlers (a test of one
// library, a scene without missions) the reports go nowhere.
//
// Handlers are plain functions, not objects: they find the scene's trackers themselves (their
// static Instance), so nothing here can outlive a scene.
namespace tf {

class SceneObject;

class MissionOutcome {
public:
    struct Handlers {
        void (*enemyKilled)(SceneObject& enemy) = nullptr;  // a soldier's kill operation ran
        void (*tankDestroyed)(SceneObject& tank) = nullptr;
        void (*missionFailed)() = nullptr;    // the player died, the alarm ran out, ...
        void (*missionComplete)() = nullptr;  // every objective of the mission is done
    };

    // Replaces the handlers (all four; absent ones do nothing). Returns the previous ones, so
    // a test can put them back.
    static Handlers Install(const Handlers& handlers);

    static void EnemyKilled(SceneObject& enemy);
    static void TankDestroyed(SceneObject& tank);
    static void MissionFailed();
    static void MissionComplete();

private:
    static Handlers handlers_;
};

}  // namespace tf
