#!/usr/bin/env python3
"""What a week of rewards leaves behind: every day, online gift, the candy collection goal and a play
goal claimed once, the rewards owned, the year of invitations booked once, and nothing left to claim
after a relaunch."""
import json
import pathlib
import sys

data = pathlib.Path(sys.argv[1])
save = json.loads((data / "userData.json").read_text())["userData"]
lines = [json.loads(l) for l in (data / "outbox.jsonl").read_text().splitlines() if l.strip()]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


check(save["dailyRewardClaimState"][:7] == [3] * 7, f"days received: {save['dailyRewardClaimState'][:7]}")
check(save["onlineRewardSessionIndex"] == -1, f"online stage {save['onlineRewardSessionIndex']}")
# Which topic is played three times first depends on the draw of topics, so any one play gift will do.
plays = save["achievementPlayTimeStates"]
check(plays.count(-1) == 1, f"{plays.count(-1)} play gifts claimed, not 1")
check(save["achievementItemColectStates"][0] == -1, "candy collection gift not claimed")
for name in ["BagB04", "HatB02", "CoatB03",
             "HatB06", "WingB04"]:
    check(save["inventoryNameList"].count(name) == 1, f"{name} owned {save['inventoryNameList'].count(name)} times")
check(save["activeEffectBody"][1] == 1 and save["activeEffectFoot"][3] == 1, "calendar effects not owned")
check(save["activeEffectBlink"][0] == 1, "online effect not owned")
check(save["activeEffectBody"][3] == 1, "goal effect not owned")
check(save["activeDailyNoti"] and save["isRated"], "notifications or rating not recorded")


def count(service, name):
    return sum(1 for l in lines if l["service"] == service and l["name"] == name)


check(count("notifications", "schedule") == 364, f"{count('notifications', 'schedule')} notifications booked")
check(count("review", "request") == 1 and count("review", "launch") == 1, "review flow not asked once")
for event, times in [("daily_reward_ads_unlock", 7), ("online_reward_ads_unlock", 5), ("achievement_claim", 1),
                     ("achievement_ads_unlock", 1)]:
    check(count("analytics", event) == times, f"{event} logged {count('analytics', event)} times, not {times}")

# Other topics' goals may be ready by now (the battles' best picks collect their pieces); the calendar
# and the online gifts have nothing left.
left = {"claimBtn", "rewardAds", "btnClaim"}
dumps = [json.loads(l) for l in (data / "3-relaunch.out").read_text().splitlines() if l.startswith("{")]
check(len(dumps) == 3, f"{len(dumps)} dumps of the relaunch")
for d in dumps:
    check(not left & set(d["controls"]), f"still to claim after the relaunch: {sorted(left & set(d['controls']))}")

for f in failures:
    print("check:", f)
sys.exit(1 if failures else 0)
