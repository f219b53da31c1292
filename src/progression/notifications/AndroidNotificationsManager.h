#pragma once
// AndroidNotificationsManager: the local notifications that invite the player back. Once per save record
// it books one a day for the next 364 days, each with one of five invitations; a set of twelve reminders
// on growing intervals can be booked, replacing the previous set. Lives for the whole run; the booking
// starts 4 s after it first starts.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/Notifications.h"

class AndroidNotificationsManager : public eng::Component {
  public:
    /// The first one created keeps it and survives scene loads; a later one removes its own component.
    static eng::Ref<AndroidNotificationsManager> Instance;

    struct Invitation {
        const char* title;
        const char* text;
    };
    /// The daily invitations, one drawn at random for each day.
    static const std::array<Invitation, 5> kDaily;
    /// The reminders and the days after booking that each comes.
    static const std::array<Invitation, 12> kReminders;
    static const std::array<int, 12> kReminderDays;
    static constexpr int kDailyCount = 364;

    platform::NotificationChannel defaultNotificationChannel{
        "default_channel", "Default Channel", "For Generic notifications", 3, false, false, false, false};

    /// Books the year of daily invitations, once per save record.
    void SetupDailyNoti();
    /// Withdraws the booked reminders and books the twelve anew.
    void SetupRemindNoti();

  protected:
    void Awake() override;
    void Start() override;

  private:
    static eng::Routine StartBooking(eng::Ref<AndroidNotificationsManager> self);
    platform::LocalNotification Invite(const Invitation& what, int days) const;
};
