import { useMemo } from 'react';
import { appSettings } from '../../services/core/config/appConfig';
import { isDesktop } from '../../services/core/desktopHost';
import { isRegistrationOffered } from '../utils/isRegistrationOffered';

function hostOf(url: string): string {
  try {
    return new URL(url).hostname;
  } catch {
    return '';
  }
}

export function useRegistrationOffered(): boolean {
  return useMemo(
    () =>
      isRegistrationOffered(
        window.location.hostname,
        [hostOf(appSettings.accountOrigin), hostOf(appSettings.signInPageUrl), hostOf(appSettings.registrationPageUrl)].filter(Boolean),
        isDesktop(),
      ),
    [],
  );
}
