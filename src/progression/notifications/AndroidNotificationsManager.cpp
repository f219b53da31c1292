/*
 * Books local notifications through the platform service and records in the save what was booked.
 * The kept instance registers its channel after a short wait and then books the daily set, which a
 * saved flag limits to once. The reminder set can be booked again at any time, because the saved
 * ids let the old one be withdrawn first.
 */
#include "progression/notifications/AndroidNotificationsManager.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/flow/GameManager.h"

eng::Ref<AndroidNotificationsManager> AndroidNotificationsManager::Instance;

const std::array<AndroidNotificationsManager::Invitation, 5> AndroidNotificationsManager::kDaily = {{
    {"You're So Close!", "Time's running out! Finish your dream of being a fashion icon "},
    {"Enjoy Your Day With Perfect Outfits", "Are you ready to become a Fashion queen?"},
    {"You've Received Challenges From Other Users", "Play now and become the Fashion champion"},
    {"OMG, You Have Good Fashion Sense", "Open app and beat other players. Ready? "},
    {"I Know You're A Fashion Queen", "Show us your gorgeous outfits"},
}};

const std::array<AndroidNotificationsManager::Invitation, 12> AndroidNotificationsManager::kReminders = {{
    {"Victory is yours!", "Let's play and increase your winnings"},
    {"Are you a FASHIONISTA? ", "Prepare for the coming fashion show now"},
    {"I know you're a fashion queen", "Show us your gorgeous outfit"},
    {"Do you wanna be famous?", "Open app  and become a celebrity in this game"},
    {"Hey, YOU. Don't give up", "I know you're a potential fashion icon. Prove yourself now!"},
    {"You're so close!", "Time's running out! Finish your dream of being a fashion icon"},
    {"A winner never stops trying", "Open app and beat other players. Ready?"},
    {"Your friends are playing now", "Open app and beat them all to become the first fashion queen."},
    {"You've received challenges from other users", "Play now and become the Fashion champion"},
    {"Enjoy your day with perfect outfits", "Are you ready to become a Fashion pro?"},
    {"OMG, you have good fashion sense", "Show us your favorite outfits now"},
    {"Hey Long time no see", "Let's play and show us your upgraded skills."},
}};

// Paired with kReminders by index, so both must keep the same length and order. Days count from
// the booking, not from the previous reminder: the third comes on day 4.
const std::array<int, 12> AndroidNotificationsManager::kReminderDays = {1,  2,  4,  6,  8,  10,
                                                                        12, 15, 18, 22, 26, 30};

void AndroidNotificationsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        world().Destroy(*this);
        return;
    }
    Instance = this;
    // Only a root node is marked here; a child shares the fate of its parent.
    if (!node().parent()) node().DontDestroyOnLoad();
}

void AndroidNotificationsManager::Start() {
    // A duplicate that Awake has turned away must not book as well.
    if (Instance.Get() == this) StartRoutine(StartBooking(this));
}

// Static and given a Ref, because the manager may be destroyed during the wait; the routine then
// ends without touching it.
eng::Routine AndroidNotificationsManager::StartBooking(eng::Ref<AndroidNotificationsManager> self) {
    co_await eng::Seconds(4.0f);
    AndroidNotificationsManager* m = self.Get();
    if (!m) co_return;
    // Registered before the booking, since each notification is sent by this channel's id.
    platform::Get<platform::Notifications>(m->world()).RegisterChannel(m->defaultNotificationChannel);
    m->SetupDailyNoti();
}

platform::LocalNotification AndroidNotificationsManager::Invite(const Invitation& what, int days) const {
    // Days are fixed spans of 86,400 seconds from now, so a notification comes at the hour of
    // booking, shifted only where the local clock changes.
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
    return {what.title, what.text, "icon", "logo", now + std::chrono::seconds(86'400LL * days)};
}

void AndroidNotificationsManager::SetupDailyNoti() {
    GameManager* game = GameManager::Instance.Get();
    // Without a game manager nothing is booked and the flag stays unset, so a later start tries
    // again.
    if (!game || game->userData.activeDailyNoti) return;
    auto& service = platform::Get<platform::Notifications>(world());
    for (int i = 0; i < kDailyCount; ++i) {
        // Each day is drawn on its own, so the same invitation can come several days running. The
        // first is due after one day (i = 0), the last after 364.
        const int a = world().cosmeticRandom().Range(0, static_cast<int>(kDaily.size()));
        service.Send(Invite(kDaily[static_cast<std::size_t>(a)], i + 1), defaultNotificationChannel.id);
    }
    // Set and saved only after the loop, once all the days have been sent.
    game->userData.activeDailyNoti = true;
    game->SaveUserData();
}

void AndroidNotificationsManager::SetupRemindNoti() {
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    auto& service = platform::Get<platform::Notifications>(world());
    auto& ids = game->userData.listRemindNoti;
    // Cancelled before the list is cleared, as these ids are the means of withdrawing the old set.
    for (int id : ids) service.Cancel(id);
    ids.clear();
    for (std::size_t i = 0; i < kReminders.size(); ++i)
        ids.push_back(service.Send(Invite(kReminders[i], kReminderDays[i]), defaultNotificationChannel.id));
    // Saves the new ids, so that a later run can still cancel these reminders.
    game->SaveUserData();
}
