import { errorBody, isConnectionError } from '../../services/core/api/utils/errorBody';
import { firstBodyText } from '../../services/core/api/utils/firstBodyText';
import { translate } from '../../services/core/i18n/i18n';

/** The text to show for a failed call the screen handles itself. */
export function failureText(error: unknown, fallbackKey = 'common.error.generic'): string {
  if (isConnectionError(error)) return translate('interceptors.connection_lost');
  return firstBodyText(errorBody(error)) || translate(fallbackKey);
}
