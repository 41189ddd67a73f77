/**
 * The interface components' theme tokens. Shared by the running application and the build,
 * which draws the start-up styles from them ahead of time: both must use the very same values,
 * or the prepared styles would not be recognised and would be generated again at start.
 */
export const APP_THEME_TOKEN = { colorPrimary: '#4b3df5' } as const;
