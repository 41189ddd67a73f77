import { useMemo } from 'react';
import { useAppContext } from '../../../app/context/AppContext';
import { isNativeHost } from '../../../services/core/native/nativeHost';
import { isSubleaseOnly } from '../../../services/core/session/utils/displayName';
import { menuSections } from '../utils/menuSections';

/** The menu sections the signed-in user may open. */
export function useMenuSections() {
  const { flags, isTaxi, profile, settings } = useAppContext();
  return useMemo(
    () =>
      menuSections({
        flags,
        isTaxi,
        isMobileHost: isNativeHost(),
        sublessee: profile?.is_sublease === true && settings?.feature_sublease === true,
        subleaseOnly: isSubleaseOnly(profile),
      }),
    [flags, isTaxi, profile, settings],
  );
}
