"""The ad manager as every scene carries it: the first scene's copy serves the whole run, the others
remove themselves. Its unit and placement identifiers are the ones the ad profiles of content/ads/
simulate."""

import publisher_links
from scenekit import Node

UNITS = {
    'admobAppID': 'sim-app-velmora',
    'admobBannerID': 'sim-banner-1',
    'admobBanner2ID': 'sim-banner-2',
    'admobRewardedID': 'sim-rewarded',
    'admobAppOpenAdID': 'sim-app-open-1',
    'admobAppOpenAd2ID': 'sim-app-open-2',
    'admobInterstitialID1': 'sim-interstitial-1',
    'admobInterstitialID2': 'sim-interstitial-2',
    'admobInterstitialID3': 'sim-interstitial-3',
    'zephraAdsGameId': 'sim-game-velmora',
    'zephraAdsInterStitialId': 'Interstitial_Sim',
    'zephraAdsRewardedId': 'Rewarded_Sim',
}


def ads_service(art):
    n = Node('AdsInappManager')
    # A bottom banner: every scene leaves the screen's lowest 150 px (a standard banner) free of controls.
    n.add('AdsInappManager', usingRewardedAd=True, usingBannerAd=True, isUsingAdaptiveBanner=False,
          selectAdmobAdPosition='Bottom', LoadingAd=art.ui('loading_ad'), NoAdAvailable=art.ui('no_ad_available'),
          **UNITS, **publisher_links.FIELDS)
    return n


def services(art):
    return [ads_service(art)]
