"""The publisher's pages the ad manager opens, for each of the ten publisher accounts a build can be
published under (the manager's `selectStore` picks one).

Privacy policies: accounts 0 and 7 are the maker's own account and share its page; every other account
has a page of its own. More games: the account's developer page, on the Android store by numeric
developer id (path .../store/apps/dev?id=) or by developer name (.../store/apps/developer?id=, spaces
as +), or on the iOS store."""

SITE = 'https://brindlewood.games'
ANDROID_DEV = 'https://play.google.com/store/apps/dev?id='
ANDROID_DEVELOPER = 'https://play.google.com/store/apps/developer?id='
IOS_DEVELOPER = 'https://apps.apple.com/developer/'

# Account 0 is the maker's own account: the selected account when the scene says nothing else.
SELECTED_ACCOUNT = 0

PRIVACY_POLICY = [
    SITE + '/privacy',
    SITE + '/accounts/lilac-lane/privacy',
    SITE + '/accounts/petal-pocket/privacy',
    SITE + '/accounts/sunny-stitch/privacy',
    SITE + '/accounts/glow-garden/privacy',
    SITE + '/accounts/ribbon-row/privacy',
    SITE + '/accounts/candy-closet/privacy',
    SITE + '/privacy',
    SITE + '/accounts/mint-mirror/privacy',
    SITE + '/accounts/velvet-bloom/privacy',
]

MORE_GAMES = [
    ANDROID_DEV + '6120458837201946531',
    ANDROID_DEV + '7384015529164470082',
    ANDROID_DEVELOPER + 'Petal+Pocket+Games',
    ANDROID_DEVELOPER + 'Sunny+Stitch+Studio',
    ANDROID_DEVELOPER + 'Glow+Garden+Play',
    ANDROID_DEV + '5093377162840215567',
    ANDROID_DEV + '8841620907735518324',
    IOS_DEVELOPER + 'brindlewood-games/id1584210377',
    IOS_DEVELOPER + 'mint-mirror-studio/id1620953148',
    IOS_DEVELOPER + 'velvet-bloom-games/id1673402519',
]


# The ad manager's fields for the publisher's pages.
FIELDS = {'selectStore': 'Account%d' % SELECTED_ACCOUNT, 'privacyPolicyLinks': PRIVACY_POLICY,
          'moreGamesLinks': MORE_GAMES}
